#pragma once
#include <cstddef>
#include <string>

namespace sweepora::ScanTexts {

// The longest path line, in UTF-16 code units.
inline constexpr std::size_t pathUnits = 40;

// `path` as the path line shows it (TextCut::shortened).
std::string shownPath(const std::string& path, std::size_t units = pathUnits);

// The percent text of a progress fraction: the integer part of fraction / 1.1 x 100, so that
// reports adding up to 1.1 read 100; never above 100 and never below 0, as a report that overshoots
// would otherwise say more than the whole scan was done.
int percentText(float fraction);

}  // namespace sweepora::ScanTexts
