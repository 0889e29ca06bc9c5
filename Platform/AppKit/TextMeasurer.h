#pragma once
#include <cstdint>
#include <functional>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

// Raw values of AppKit's string-drawing options.
enum StringDrawingOptions : int {
    usesLineFragmentOrigin = 1 << 0,
    usesFontLeading = 1 << 1,
};

// Text measurement. The Qt backend installs font metrics; without it a deterministic estimate
// (0.6 em per UTF-16 unit, 1.2 em per line, 12 points when no font is given) stands in.
class TextMeasurer {
public:
    using Hook = std::function<Rect(const AttributedString& text, Size maxSize, int options)>;

    static Rect boundingRect(const AttributedString& text, Size maxSize, int options = usesLineFragmentOrigin);
    static Size size(const AttributedString& text);

    static void setHook(Hook hook);
    // Changes whenever the hook does: what was measured before another hook is measured again.
    static std::uint64_t generation();
    static Rect estimate(const AttributedString& text, Size maxSize, int options);

    static constexpr double defaultFontSize = 12;
};

}  // namespace platform
