#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The length of the well-formed UTF-8 character that starts `bytes`, or 0 when none does: a stray,
// overlong or surrogate sequence, one past U+10FFFF, or one cut off by the end of `bytes`.
std::size_t characterLength(std::string_view bytes);

// Where a character that the end of `bytes` cuts off begins; the end when none is cut.
std::size_t wholeCharactersEnd(std::string_view bytes);

// Appends the UTF-8 bytes of character `code`.
void append(std::string& out, char32_t code);

// `text` in small letters by the user's locale when it is a UTF-8 one, else by the C.UTF-8 tables:
// every script's capitals, not only ASCII's; accents stay. Bytes that are no well-formed
// character stay as they are.
std::string lowercased(std::string_view text);

}  // namespace platform::utf8
