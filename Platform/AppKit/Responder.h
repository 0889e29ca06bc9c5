/*
 * Forms a chain for events: the default of each handler calls the same handler on the next
 * responder, so an event climbs until an override deals with it, and is dropped where the chain
 * ends. An override that wants the event to travel on calls the base version. Links are weak, so
 * the chain keeps no responder alive.
 */
#pragma once
#include <memory>

#include "Platform/AppKit/Event.h"

namespace platform {

// Receives events; what it does not handle goes to its next responder.
class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    // Null when no next responder was set, and also when it has been destroyed since.
    std::shared_ptr<Responder> nextResponder() const { return nextResponder_.lock(); }
    void setNextResponder(const std::shared_ptr<Responder>& next) { nextResponder_ = next; }

    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    virtual void mouseDown(const Event& event) { forward(&Responder::mouseDown, event); }
    virtual void mouseUp(const Event& event) { forward(&Responder::mouseUp, event); }
    virtual void rightMouseDown(const Event& event) { forward(&Responder::rightMouseDown, event); }
    virtual void rightMouseUp(const Event& event) { forward(&Responder::rightMouseUp, event); }
    virtual void mouseMoved(const Event& event) { forward(&Responder::mouseMoved, event); }
    virtual void mouseDragged(const Event& event) { forward(&Responder::mouseDragged, event); }
    virtual void mouseEntered(const Event& event) { forward(&Responder::mouseEntered, event); }
    virtual void mouseExited(const Event& event) { forward(&Responder::mouseExited, event); }
    virtual void scrollWheel(const Event& event) { forward(&Responder::scrollWheel, event); }
    virtual void swipe(const Event& event) { forward(&Responder::swipe, event); }
    virtual void keyDown(const Event& event) { forward(&Responder::keyDown, event); }
    virtual void keyUp(const Event& event) { forward(&Responder::keyUp, event); }
    virtual void flagsChanged(const Event& event) { forward(&Responder::flagsChanged, event); }

    // Null when the object is not a T. Needs an object already owned by a shared_ptr: in a
    // constructor, shared_from_this throws std::bad_weak_ptr.
    template <typename T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

private:
    // Calling through a member pointer is still virtual, so &Responder::keyDown runs the next
    // responder's own override.
    void forward(void (Responder::*handler)(const Event&), const Event& event) {
        if (const auto next = nextResponder()) (next.get()->*handler)(event);
    }

    std::weak_ptr<Responder> nextResponder_;
};

}  // namespace platform
