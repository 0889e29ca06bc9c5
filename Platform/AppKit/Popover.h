#pragma once
#include <memory>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class View;
class ViewController;
class Window;

enum class RectEdge { minX = 0, minY = 1, maxX = 2, maxY = 3 };

// A controller's view shown next to a rectangle of another view, in a window of its own that
// floats above the others. A transient popover closes when its window stops being the key window
// (another of our windows or another program took the focus); a semitransient one only when the
// focus left the application; an application-defined one when it is told to.
class Popover : public std::enable_shared_from_this<Popover> {
public:
    enum class Behavior { applicationDefined = 0, transient = 1, semitransient = 2 };

    static std::shared_ptr<Popover> make() { return std::make_shared<Popover>(); }

    std::shared_ptr<ViewController> contentViewController;
    Size contentSize;
    Behavior behavior = Behavior::applicationDefined;
    bool animates = true;

    bool isShown() const { return shown_; }
    // Beside `rect` of `view` on `edge` (minY: below it).
    void show(const Rect& rect, const std::shared_ptr<View>& view, RectEdge edge);
    void performClose();
    void close();
    std::shared_ptr<Window> window() const { return window_; }

private:
    class FocusWatch;
    void windowLostFocus();
    bool shown_ = false;
    std::shared_ptr<Window> window_;
    std::shared_ptr<FocusWatch> focusWatch_;
};

}  // namespace platform
