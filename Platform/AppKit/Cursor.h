/*
 * Models a cursor as a small value that wraps a kind. Making one has no effect on the pointer;
 * set() makes its kind the current one for the whole application and notifies the handler, if
 * there is one. current() builds a new value from the recorded kind.
 */
#pragma once
#include <functional>

namespace platform {

// The pointer's shape. The application's current cursor is model state tests read; the backend
// follows it through the handler.
class Cursor {
public:
    enum class Kind { arrow, pointingHand, iBeam, crosshair, openHand, closedHand, resizeLeftRight, resizeUpDown,
                      operationNotAllowed };

    static Cursor arrow() { return Cursor(Kind::arrow); }
    static Cursor pointingHand() { return Cursor(Kind::pointingHand); }
    static Cursor iBeam() { return Cursor(Kind::iBeam); }
    static Cursor crosshair() { return Cursor(Kind::crosshair); }
    static Cursor openHand() { return Cursor(Kind::openHand); }
    static Cursor closedHand() { return Cursor(Kind::closedHand); }
    static Cursor resizeLeftRight() { return Cursor(Kind::resizeLeftRight); }
    static Cursor resizeUpDown() { return Cursor(Kind::resizeUpDown); }
    static Cursor operationNotAllowed() { return Cursor(Kind::operationNotAllowed); }

    void set() const;
    static Cursor current();
    // Replaces the previous handler; an empty function removes it. The new handler is not told the
    // current kind until the next set().
    static void setHandler(std::function<void(Kind)> handler);

    Kind kind() const { return kind_; }
    friend bool operator==(const Cursor&, const Cursor&) = default;

private:
    explicit Cursor(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace platform
