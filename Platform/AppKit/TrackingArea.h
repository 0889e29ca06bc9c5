#pragma once
#include <map>
#include <memory>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class Responder;

// Raw values of AppKit's tracking-area options.
enum TrackingAreaOptions : unsigned {
    mouseEnteredAndExited = 0x01,
    mouseMovedTracking = 0x02,
    cursorUpdate = 0x04,
    activeWhenFirstResponder = 0x10,
    activeInKeyWindow = 0x20,
    activeInActiveApp = 0x40,
    activeAlways = 0x80,
    assumeInside = 0x100,
    inVisibleRect = 0x200,  // the area follows its view's bounds
    enabledDuringMouseDrag = 0x400,
};

// A region of a view that sends entered, exited and moved events to its owner (held weakly).
class TrackingArea {
public:
    using UserInfo = std::map<std::string, std::string>;

    TrackingArea(Rect rect, unsigned options, const std::shared_ptr<Responder>& owner, UserInfo userInfo = {})
        : rect_(rect), options_(options), owner_(owner), userInfo_(std::move(userInfo)),
          mouseInside_((options & assumeInside) != 0) {}

    Rect rect() const { return rect_; }
    unsigned options() const { return options_; }
    std::shared_ptr<Responder> owner() const { return owner_.lock(); }
    const UserInfo& userInfo() const { return userInfo_; }
    bool followsBounds() const { return (options_ & inVisibleRect) != 0; }

    // Whether the pointer was inside when last seen (starts as assumeInside says).
    bool isMouseInside() const { return mouseInside_; }
    void setMouseInside(bool inside) { mouseInside_ = inside; }
    // For the view: areas that follow the bounds take the new bounds.
    void setRect(const Rect& rect) { rect_ = rect; }
    int tag = 0;

private:
    Rect rect_;
    unsigned options_;
    std::weak_ptr<Responder> owner_;
    UserInfo userInfo_;
    bool mouseInside_;
};

}  // namespace platform
