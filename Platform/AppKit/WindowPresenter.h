#pragma once
#include <memory>

namespace platform {

class Window;

// What a backend hears of windows: the Qt backend hosts one widget per shown window.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    virtual void windowDidOrderFront(const std::shared_ptr<Window>& window) = 0;
    virtual void windowDidOrderOut(Window& window) = 0;
    virtual void windowDidChange(Window& window) = 0;  // frame, title or style
};

}  // namespace platform
