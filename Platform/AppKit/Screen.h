#pragma once
#include <optional>

#include "Platform/AppKit/Geometry.h"

namespace platform {

// The main screen in points, origin at the bottom left of the primary screen. The backend sets it
// from the desktop; without one it is a common laptop screen.
class Screen {
public:
    static Rect mainFrame();
    static void setMainFrame(const Rect& frame);
    // The part of the main screen that windows may take (the work area: no panels, no docks); the
    // whole screen until the backend says otherwise.
    static Rect visibleFrame();
    static void setVisibleFrame(std::optional<Rect> frame);
};

}  // namespace platform
