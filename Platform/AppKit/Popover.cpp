#include "Platform/AppKit/Popover.h"

#include <algorithm>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace platform {

class Popover::FocusWatch : public WindowDelegate {
public:
    explicit FocusWatch(const std::shared_ptr<Popover>& popover) : popover_(popover) {}
    void windowDidResignKey(Window&) override {
        if (const auto popover = popover_.lock()) popover->windowLostFocus();
    }

private:
    std::weak_ptr<Popover> popover_;
};

void Popover::windowLostFocus() {
    const bool leftApplication = !Application::shared().keyWindow();
    if (behavior == Behavior::transient || (behavior == Behavior::semitransient && leftApplication)) close();
}

void Popover::show(const Rect& rect, const std::shared_ptr<View>& view, RectEdge edge) {
    if (!contentViewController) return;
    const auto content = contentViewController->view();
    Size size = contentSize.width > 0 ? contentSize : content->frame().size;
    // The anchor in screen points: through the view's window when it has one.
    Rect anchor = view ? view->convertRectTo(rect, nullptr) : rect;
    if (const auto host = view ? view->window() : nullptr) anchor = anchor.offsetBy(host->frame().origin.x, host->frame().origin.y);
    Point origin{anchor.midX() - size.width / 2, anchor.minY() - size.height};
    switch (edge) {
        case RectEdge::maxY: origin.y = anchor.maxY(); break;
        case RectEdge::minX: origin = {anchor.minX() - size.width, anchor.midY() - size.height / 2}; break;
        case RectEdge::maxX: origin = {anchor.maxX(), anchor.midY() - size.height / 2}; break;
        case RectEdge::minY: break;
    }
    // Off the bottom or top of the screen (a tray at the bottom), it opens on the other side instead;
    // sideways it stays on the screen.
    const Rect screen = Screen::mainFrame();
    if (edge == RectEdge::minY && origin.y < screen.minY()) origin.y = anchor.maxY();
    else if (edge == RectEdge::maxY && origin.y + size.height > screen.maxY()) origin.y = anchor.minY() - size.height;
    if (edge == RectEdge::minY || edge == RectEdge::maxY)
        origin.x = std::clamp(origin.x, screen.minX(), std::max(screen.minX(), screen.maxX() - size.width));
    if (!window_) {
        window_ = Window::make({origin, size}, windowStyleBorderless);
        window_->level = Window::popUpMenuWindowLevel;
        focusWatch_ = std::make_shared<FocusWatch>(shared_from_this());
        window_->setDelegate(focusWatch_);
    }
    if (window_->contentViewController() != contentViewController) window_->setContentViewController(contentViewController);
    window_->setFrame({origin, size});
    shown_ = true;
    // Key before it is shown, so that the backend gives it the focus; it never becomes the main window.
    window_->makeKeyWindow();
    window_->orderFront();
}

void Popover::performClose() { close(); }

void Popover::close() {
    if (!shown_) return;
    shown_ = false;
    if (window_) window_->orderOut();
}

}  // namespace platform
