#pragma once
#include <memory>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class Window;

// What a backend hears of windows: the Qt backend hosts one widget per shown window.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    virtual void windowDidOrderFront(const std::shared_ptr<Window>& window) = 0;
    virtual void windowDidOrderOut(Window& window) = 0;
    virtual void windowDidChange(Window& window) = 0;  // frame, title or style
    // The largest content frame the window can have inside `area` (screen points) once what the
    // backend puts around the content (a menu bar, the window manager's frame) is counted.
    virtual Rect largestContentFrame(const Window&, const Rect& area) { return area; }
};

}  // namespace platform
