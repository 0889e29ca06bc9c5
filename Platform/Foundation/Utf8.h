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

// Whether `text` holds `word` with letters compared without case, in every script ("É" is "é",
// "Ж" is "ж"); a byte that begins no well-formed character matches only itself. An empty word is
// in every text.
bool containsIgnoringCase(std::string_view text, std::string_view word);

}  // namespace platform::utf8
