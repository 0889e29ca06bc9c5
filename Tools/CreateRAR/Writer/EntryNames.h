#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweepora::rar {

// The name an entry is stored under. A Unix name is bytes; the archive holds UTF-8. A name that is
// not UTF-8 keeps every byte that is not part of a valid sequence as U+E080..U+E0FF (the byte plus
// U+E000) and ends with U+FFFE, which tells a reader to map them back.
std::string storedName(std::string_view unixName);

// The last component of `path`, the name it is added under, its folders above left out; nothing when
// the path names no item of its own (empty, or the root folder).
std::optional<std::string> lastComponent(std::string_view path);

}  // namespace sweepora::rar
