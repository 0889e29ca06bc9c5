/*
 * Creates status items with their button and window, and keeps the list of items in one shared
 * bar. An addition or removal through the bar changes the list first and then tells the observer.
 */
#include "Platform/AppKit/StatusItem.h"

#include <algorithm>

#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace platform {

StatusItem::StatusItem(double len) : length(len) {
    if (!StatusBar::system().itemsHaveButtons) return;
    // Both special lengths are negative, so they give a 22-wide button, while `length` keeps the
    // value passed in.
    const double width = len > 0 ? len : 22;
    const double height = StatusBar::system().thickness();
    button_ = Button::make({0, 0, width, height});
    button_->setBordered(false);
    // Where status bars are until the backend knows better: the top right of the main screen.
    const Rect screen = Screen::mainFrame();
    // With a length of 30 and a screen whose maxX is 1440 and maxY 900, the frame is {1410, 878,
    // 30, 22}.
    window_ = Window::make({screen.maxX() - width, screen.maxY() - height, width, height}, windowStyleBorderless);
    window_->level = Window::popUpMenuWindowLevel;
    window_->contentView()->addSubview(button_);
}

StatusBar& StatusBar::system() {
    static StatusBar bar;
    return bar;
}

std::shared_ptr<StatusItem> StatusBar::statusItem(double length) {
    auto item = std::make_shared<StatusItem>(length);
    items_.push_back(item);
    if (observer_) observer_(item, true);
    return item;
}

void StatusBar::removeStatusItem(const std::shared_ptr<StatusItem>& item) {
    // An item that is not in the list, such as one removed before, is ignored and the observer
    // hears nothing.
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    std::erase(items_, item);
    if (observer_) observer_(item, false);
}

}  // namespace platform
