#pragma once

#include <optional>
#include <string>

namespace sweepora {

/// Turns a request key into the path it names. A plain path is taken byte for byte, never
/// percent-decoded: a file named "50%25" is that file. Only a "file://" text is decoded (its
/// escapes, then its bytes as they stand). Nothing for a relative path, a file URL with a
/// malformed escape or a host, or a NUL byte.
std::optional<std::string> pathOfRequestKey(const std::string& key);

}  // namespace sweepora
