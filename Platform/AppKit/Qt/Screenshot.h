#pragma once
#include <string>

namespace platform {

class Window;

// Paints the window's view and layer tree at one pixel a point into a PNG file, without showing
// anything (a QApplication is made when there is none). Views still sliding after a transition are
// drawn where they end, as the view tree already is. Returns whether the file was written.
bool renderWindowToPNG(Window& window, const std::string& path);

}  // namespace platform
