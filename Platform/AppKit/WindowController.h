#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Responder.h"

namespace platform {

class ViewController;
class Window;

// Owns a window; loads it on first use (loadWindow, then windowDidLoad).
class WindowController : public Responder {
public:
    WindowController() = default;
    explicit WindowController(std::shared_ptr<Window> window) : window_(std::move(window)) {}

    std::shared_ptr<Window> window();
    void setWindow(std::shared_ptr<Window> window);
    bool isWindowLoaded() const { return window_ != nullptr && loaded_; }
    virtual void loadWindow();
    virtual void windowWillLoad() {}
    virtual void windowDidLoad() {}

    std::shared_ptr<ViewController> contentViewController();
    void setContentViewController(std::shared_ptr<ViewController> controller);

    // Brings the window to the front and makes it key.
    virtual void showWindow();
    virtual void close();

    std::string identifier;

private:
    std::shared_ptr<Window> window_;
    bool loaded_ = false;
    bool loading_ = false;
};

}  // namespace platform
