/*
 * Changes four properties of a window in place; the new style bit is OR-ed in, so the window's
 * other style bits survive.
 */
#include "App/Shell/Base/WindowStyle.h"

#include "Platform/AppKit/Window.h"

namespace sweepora::WindowStyle {

void makeTitleless(platform::Window& window) {
    window.titleVisible = false;
    window.isMovableByWindowBackground = true;
    window.titlebarAppearsTransparent = true;
    window.setStyleMask(window.styleMask() | platform::windowStyleFullSizeContentView);
}

}  // namespace sweepora::WindowStyle
