#pragma once
#include <memory>
#include <string>
#include <string_view>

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

// The characters AppKit gives keys that type none: code points of its private-use range.
namespace FunctionKey {
inline constexpr std::string_view upArrow = "\xEF\x9C\x80";        // U+F700
inline constexpr std::string_view downArrow = "\xEF\x9C\x81";      // U+F701
inline constexpr std::string_view leftArrow = "\xEF\x9C\x82";      // U+F702
inline constexpr std::string_view rightArrow = "\xEF\x9C\x83";     // U+F703
inline constexpr std::string_view deleteForward = "\xEF\x9C\xA8";  // U+F728
inline constexpr std::string_view home = "\xEF\x9C\xA9";           // U+F729
inline constexpr std::string_view end = "\xEF\x9C\xAB";            // U+F72B
// Whether `characters` is one of those keys (U+F700 to U+F8FF), which never types text.
inline bool contains(std::string_view characters) {
    return characters.size() == 3 && static_cast<unsigned char>(characters[0]) == 0xEF &&
           static_cast<unsigned char>(characters[1]) >= 0x9C && static_cast<unsigned char>(characters[1]) <= 0xA3;
}
}  // namespace FunctionKey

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
