/*
 * Records the application's current cursor kind and passes each change request on to one optional
 * handler.
 */
#include "Platform/AppKit/Cursor.h"

namespace platform {

namespace {
Cursor::Kind currentKind = Cursor::Kind::arrow;
std::function<void(Cursor::Kind)>& handler() {
    static std::function<void(Cursor::Kind)> h;
    return h;
}
}  // namespace

void Cursor::set() const {
    // Stored before the handler runs, so a handler that calls current() sees the new kind.
    currentKind = kind_;
    if (handler()) handler()(kind_);
}

Cursor Cursor::current() { return Cursor(currentKind); }

void Cursor::setHandler(std::function<void(Kind)> h) { handler() = std::move(h); }

}  // namespace platform
