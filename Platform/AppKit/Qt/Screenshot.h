#pragma once
#include <string>

namespace platform {

class Window;

// Paints the window's view and layer tree at one pixel a point into a PNG file, without showing
// anything (a QApplication is made when there is none). Returns whether the file was written.
bool renderWindowToPNG(Window& window, const std::string& path);

}  // namespace platform
