#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/Event.h"

namespace platform {

class View;
class Window;

// Makes the events a user would and sends them through a window's event routing, for tests and
// scripted demos. Points are in window coordinates unless a view is given.
class EventSimulator {
public:
    static void moveMouse(Window& window, Point location);
    // Into the middle of the view, then out of the window.
    static void hover(View& view);
    static void leave(Window& window);
    static void click(Window& window, Point location, unsigned modifiers = 0, int clickCount = 1);
    static void click(View& view, unsigned modifiers = 0, int clickCount = 1);
    static void drag(Window& window, Point from, Point to);
    static void scroll(View& view, double deltaX, double deltaY);
    static void key(Window& window, const std::string& characters, unsigned modifiers = 0, unsigned short keyCode = 0);
    static void type(Window& window, const std::string& text);
    // A whole drag over the view: entered, then dropped (true) or left (false). Returns whether
    // the drop was taken.
    static bool dragOnto(View& view, const DraggingInfo& info, bool drop);

    static Point centre(const View& view);
};

}  // namespace platform
