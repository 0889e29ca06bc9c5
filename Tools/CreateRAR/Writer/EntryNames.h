#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweepora::rar {

// Whether a Unix name (bytes) can be stored as it is: the archive holds names in UTF-8 only, and a
// mapped form of other bytes reads differently in other readers.
bool isUtf8(std::string_view unixName);

// The last component of `path`, the name it is added under, its folders above left out; nothing when
// the path names no item of its own (empty, or the root folder).
std::optional<std::string> lastComponent(std::string_view path);

}  // namespace sweepora::rar
