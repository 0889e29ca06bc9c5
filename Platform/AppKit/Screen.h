#pragma once
#include "Platform/AppKit/Geometry.h"

namespace platform {

// The main screen in points, origin at the bottom left of the primary screen. The backend sets it
// from the desktop; without one it is a common laptop screen.
class Screen {
public:
    static Rect mainFrame();
    static void setMainFrame(const Rect& frame);
};

}  // namespace platform
