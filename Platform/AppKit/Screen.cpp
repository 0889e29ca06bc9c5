/*
 * Keeps both screen rectangles in function-local statics, built on first use, so they can be read
 * while other globals are still being initialized.
 */
#include "Platform/AppKit/Screen.h"

namespace platform {

namespace {
Rect& frameSlot() {
    static Rect frame{0, 0, 1440, 900};
    return frame;
}
std::optional<Rect>& visibleSlot() {
    static std::optional<Rect> frame;
    return frame;
}
}  // namespace

Rect Screen::mainFrame() { return frameSlot(); }
void Screen::setMainFrame(const Rect& frame) { frameSlot() = frame; }
// Until a visible frame is set, this follows later changes of the main frame.
Rect Screen::visibleFrame() { return visibleSlot().value_or(frameSlot()); }
void Screen::setVisibleFrame(std::optional<Rect> frame) { visibleSlot() = frame; }

}  // namespace platform
