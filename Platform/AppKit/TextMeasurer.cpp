/*
 * Measures attributed text by handing it to an installed hook, or estimates it from the runs'
 * point sizes and lengths when there is none. The hook and its generation count are shared by all
 * callers, and setHook changes both together, so a caller that caches sizes can compare
 * generations.
 */
#include "Platform/AppKit/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
TextMeasurer::Hook& hook() {
    static TextMeasurer::Hook h;
    return h;
}

std::uint64_t& hookGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}
}  // namespace

void TextMeasurer::setHook(Hook h) {
    hook() = std::move(h);
    ++hookGeneration();
}

std::uint64_t TextMeasurer::generation() { return hookGeneration(); }

Rect TextMeasurer::boundingRect(const AttributedString& text, Size maxSize, int options) {
    if (hook()) return hook()(text, maxSize, options);
    return estimate(text, maxSize, options);
}

Size TextMeasurer::size(const AttributedString& text) {
    // The largest float, kept in a double, is still finite if a hook narrows it.
    const double unbounded = std::numeric_limits<float>::max();
    return boundingRect(text, {unbounded, unbounded}, 0).size;
}

Rect TextMeasurer::estimate(const AttributedString& text, Size maxSize, int options) {
    double width = 0;
    double lineHeight = 0;
    for (const auto& run : text.runs()) {
        const double em = run.attributes.font ? run.attributes.font->pointSize : defaultFontSize;
        width += 0.6 * em * static_cast<double>(run.range.length);
        lineHeight = std::max(lineHeight, 1.2 * em);
    }
    // Text without runs still gets the height of one default line, 14.4.
    if (lineHeight == 0) lineHeight = 1.2 * defaultFontSize;
    double lines = 1;
    if ((options & usesLineFragmentOrigin) && maxSize.width > 0 && width > maxSize.width) {
        // Ten units at 12 points are 72 wide; in a width of 50 they take 2 lines, so 50 by 28.8.
        // The maximum height plays no part.
        lines = std::ceil(width / maxSize.width);
        width = maxSize.width;
    }
    return {0, 0, width, lines * lineHeight};
}

}  // namespace platform
