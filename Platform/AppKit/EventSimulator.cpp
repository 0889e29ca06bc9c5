/*
 * Builds synthetic input events and hands them to a window, so they take the same route as its
 * other events. The calls that take a view aim at its centre and do nothing when it is in no
 * window. Clicks, drags and keys are sent as complete sequences, one synchronous call after
 * another.
 */
#include "Platform/AppKit/EventSimulator.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace platform {

namespace {
Event mouse(EventType type, Point location, unsigned modifiers = 0, int clicks = 1) {
    Event e;
    e.type = type;
    e.locationInWindow = location;
    e.modifierFlags = modifiers;
    e.clickCount = clicks;
    return e;
}
}  // namespace

Point EventSimulator::centre(const View& view) {
    const Rect b = view.bounds();
    // The null target view stands for the window, which gives the coordinates that
    // locationInWindow needs.
    return view.convertPointTo({b.midX(), b.midY()}, nullptr);
}

void EventSimulator::moveMouse(Window& window, Point location) { window.sendEvent(mouse(EventType::mouseMoved, location)); }

void EventSimulator::hover(View& view) {
    if (const auto w = view.window()) moveMouse(*w, centre(view));
}

void EventSimulator::leave(Window& window) { window.mouseLeftWindow(); }

void EventSimulator::click(Window& window, Point location, unsigned modifiers, int clickCount) {
    window.sendEvent(mouse(EventType::leftMouseDown, location, modifiers, clickCount));
    window.sendEvent(mouse(EventType::leftMouseUp, location, modifiers, clickCount));
}

void EventSimulator::click(View& view, unsigned modifiers, int clickCount) {
    if (const auto w = view.window()) click(*w, centre(view), modifiers, clickCount);
}

void EventSimulator::drag(Window& window, Point from, Point to) {
    window.sendEvent(mouse(EventType::leftMouseDown, from));
    // A single move straight to the end point; nothing is sent for the points between.
    window.sendEvent(mouse(EventType::leftMouseDragged, to));
    window.sendEvent(mouse(EventType::leftMouseUp, to));
}

void EventSimulator::scroll(View& view, double deltaX, double deltaY) {
    const auto w = view.window();
    if (!w) return;
    Event e = mouse(EventType::scrollWheel, centre(view));
    e.scrollingDeltaX = deltaX;
    e.scrollingDeltaY = deltaY;
    // Marks the deltas as precise, as from a trackpad.
    e.hasPreciseScrollingDeltas = true;
    w->sendEvent(e);
}

void EventSimulator::key(Window& window, const std::string& characters, unsigned modifiers, unsigned short keyCode) {
    Event e;
    e.type = EventType::keyDown;
    e.characters = characters;
    e.charactersIgnoringModifiers = characters;
    e.modifierFlags = modifiers;
    e.keyCode = keyCode;
    window.sendEvent(e);
    // Reuses the event, so the release carries the same characters, modifiers and key code as the
    // press.
    e.type = EventType::keyUp;
    window.sendEvent(e);
}

void EventSimulator::type(Window& window, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        // The lead byte gives the length of the UTF-8 sequence, so that each key event carries one
        // whole code point. For "é" (C3 A9) the lead C3 is at least C0 and below E0, so len is 2.
        // If the text ends inside a sequence, substr() stops at the end and the loop finishes.
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        key(window, text.substr(i, len));
        i += len;
    }
}

bool EventSimulator::dragOnto(View& view, const DraggingInfo& info, bool drop) {
    const auto w = view.window();
    if (!w) return false;
    // A copy, so the caller's info keeps its own location.
    DraggingInfo at = info;
    at.draggingLocation = centre(view);
    // Entered and updated come before either ending, and their results are not used: the drop is
    // attempted even if the destination offered no operation.
    w->draggingEntered(at);
    w->draggingUpdated(at);
    if (!drop) {
        w->draggingExited(at);
        return false;
    }
    return w->performDragOperation(at);
}

}  // namespace platform
