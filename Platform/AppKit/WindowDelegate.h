/*
 * Gives a window's delegate do-nothing defaults, so an implementation overrides just the events it
 * needs; windowShouldClose alone returns an answer, and by default it allows the close.
 */
#pragma once

namespace platform {

class Window;

class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    virtual bool windowShouldClose(Window&) { return true; }
    virtual void windowWillClose(Window&) {}
    virtual void windowDidBecomeKey(Window&) {}
    virtual void windowDidResignKey(Window&) {}
    virtual void windowDidBecomeMain(Window&) {}
    virtual void windowDidResignMain(Window&) {}
    virtual void windowDidResize(Window&) {}
    virtual void windowDidEndLiveResize(Window&) {}
    virtual void windowDidEndSheet(Window&) {}
};

}  // namespace platform
