/*
 * Shapes the scan page's path line and percent figure.
 */
#include "App/Screens/Clean/Flow/ScanTexts.h"

#include <algorithm>

#include "App/UI/Text/TextCut.h"

namespace sweepora::ScanTexts {

std::string shownPath(const std::string& path, std::size_t units) { return TextCut::shortened(path, units); }

int percentText(float fraction) {
    const float shown = fraction / 1.1f * 100.0f;
    // 0.5 gives 45.45 and reads 45; 1.32 gives 120 and reads 100.
    return std::clamp(static_cast<int>(shown), 0, 100);
}

}  // namespace sweepora::ScanTexts
