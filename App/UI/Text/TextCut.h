#pragma once
#include <cstddef>
#include <string>

namespace sweepora::TextCut {

// `text` whole up to `units` UTF-16 code units, else its first `units` units and "...". The cut
// never splits a character (one outside the basic plane, two units, that would be split stays
// out); a byte that is not UTF-8 counts as one unit and is kept as it is.
std::string shortened(const std::string& text, std::size_t units = 40);

}  // namespace sweepora::TextCut
