#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Menu.h"

namespace platform {

class Window;

// An item of the system status bar: a button (with image and action) and an optional menu. The
// button lives in a borderless window of its own that is never ordered front: its frame is where
// the item is on the screen (the backend keeps it there), so a popover can be shown beside it.
class StatusItem {
public:
    static constexpr double variableLength = -1;
    static constexpr double squareLength = -2;

    explicit StatusItem(double length);
    double length;
    // Null when the platform gives the item no button.
    std::shared_ptr<Button> button() const { return button_; }
    std::shared_ptr<Window> window() const { return window_; }
    std::shared_ptr<Menu> menu;
    bool isVisible = true;

private:
    std::shared_ptr<Button> button_;
    std::shared_ptr<Window> window_;
};

// The system status bar. A desktop without one (the backend says so) gives items no button.
class StatusBar {
public:
    static StatusBar& system();
    std::shared_ptr<StatusItem> statusItem(double length);
    void removeStatusItem(const std::shared_ptr<StatusItem>& item);
    const std::vector<std::shared_ptr<StatusItem>>& items() const { return items_; }
    double thickness() const { return 22; }
    bool itemsHaveButtons = true;

    // What the backend hears of items: each one added (true) or removed (false).
    using Observer = std::function<void(const std::shared_ptr<StatusItem>& item, bool added)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    std::vector<std::shared_ptr<StatusItem>> items_;
    Observer observer_;
};

}  // namespace platform
