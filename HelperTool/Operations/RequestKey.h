#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweepora {

/// Turns a request key into the path it names. A plain path is taken byte for byte, never
/// percent-decoded: a file named "50%25" is that file. Only a "file://" text is decoded (its
/// escapes, then its bytes as they stand). Nothing for a relative path, a file URL with a
/// malformed escape or a host, a NUL byte, or a path with a component that is not a plain name
/// (empty, "." or ".."), so that no key names another folder than the one its text shows.
std::optional<std::string> pathOfRequestKey(const std::string& key);

/// Whether `key` is a plain absolute path (no file URL) that pathOfRequestKey accepts as it stands.
bool isPlainPath(const std::string& key);

/// Whether `name` is one plain component: not empty, ".", "..", and without "/".
bool isPlainName(std::string_view name);

}  // namespace sweepora
