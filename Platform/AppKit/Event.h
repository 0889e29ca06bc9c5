#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class TrackingArea;
class Window;

enum class EventType {
    leftMouseDown, leftMouseUp, rightMouseDown, rightMouseUp, otherMouseDown, otherMouseUp,
    mouseMoved, leftMouseDragged, rightMouseDragged, mouseEntered, mouseExited,
    keyDown, keyUp, flagsChanged, scrollWheel, swipe,
};

// Raw values of AppKit's modifier flags.
enum ModifierFlags : unsigned {
    capsLockKey = 1u << 16,
    shiftKey = 1u << 17,
    controlKey = 1u << 18,
    optionKey = 1u << 19,
    commandKey = 1u << 20,
};

enum class EventPhase { none, began, changed, ended, cancelled };

struct Event {
    EventType type = EventType::mouseMoved;
    Point locationInWindow;
    unsigned modifierFlags = 0;
    int clickCount = 1;
    std::string characters;
    std::string charactersIgnoringModifiers;
    unsigned short keyCode = 0;
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    bool hasPreciseScrollingDeltas = false;
    EventPhase phase = EventPhase::none;
    double deltaX = 0;  // swipe: -1 right, 1 left, as AppKit reports it
    double timestamp = 0;
    std::weak_ptr<Window> window;
    std::shared_ptr<TrackingArea> trackingArea;  // entered and exited events
};

}  // namespace platform
