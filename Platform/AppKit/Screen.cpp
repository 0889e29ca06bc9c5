#include "Platform/AppKit/Screen.h"

namespace platform {

namespace {
Rect& frameSlot() {
    static Rect frame{0, 0, 1440, 900};
    return frame;
}
}  // namespace

Rect Screen::mainFrame() { return frameSlot(); }
void Screen::setMainFrame(const Rect& frame) { frameSlot() = frame; }

}  // namespace platform
