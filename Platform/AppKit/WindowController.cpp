/*
 * Creates the controller's window the first time something needs it, so even close() or reading
 * the content view controller triggers the load.
 */
#include "Platform/AppKit/WindowController.h"

#include "Platform/AppKit/Window.h"

namespace platform {

std::shared_ptr<Window> WindowController::window() {
    // While loading_ is set, a windowWillLoad or loadWindow override can call window() without
    // starting a second load; it gets window_ as it stands, possibly null.
    if (!loaded_ && !loading_) {
        loading_ = true;
        windowWillLoad();
        if (!window_) loadWindow();
        if (window_) window_->setWindowController(sharedAs<WindowController>());
        loaded_ = true;
        loading_ = false;
        windowDidLoad();
    }
    return window_;
}

void WindowController::setWindow(std::shared_ptr<Window> window) {
    window_ = std::move(window);
    // Before loading starts the pointer alone is kept: window() makes the link back itself.
    if (window_ && (loaded_ || loading_)) window_->setWindowController(sharedAs<WindowController>());
}

void WindowController::loadWindow() { window_ = Window::make({0, 0, 480, 360}); }

std::shared_ptr<ViewController> WindowController::contentViewController() {
    const auto w = window();
    return w ? w->contentViewController() : nullptr;
}

void WindowController::setContentViewController(std::shared_ptr<ViewController> controller) {
    if (const auto w = window()) w->setContentViewController(std::move(controller));
}

void WindowController::showWindow() {
    if (const auto w = window()) w->makeKeyAndOrderFront();
}

void WindowController::close() {
    if (const auto w = window()) w->close();
}

}  // namespace platform
