#include "Platform/AppKit/StatusItem.h"

#include <algorithm>

namespace platform {

StatusItem::StatusItem(double len) : length(len) {
    if (!StatusBar::system().itemsHaveButtons) return;
    const double width = len > 0 ? len : 22;
    button_ = Button::make({0, 0, width, StatusBar::system().thickness()});
    button_->setBordered(false);
}

StatusBar& StatusBar::system() {
    static StatusBar bar;
    return bar;
}

std::shared_ptr<StatusItem> StatusBar::statusItem(double length) {
    auto item = std::make_shared<StatusItem>(length);
    items_.push_back(item);
    return item;
}

void StatusBar::removeStatusItem(const std::shared_ptr<StatusItem>& item) { std::erase(items_, item); }

}  // namespace platform
