/*
 * Opens a separate X connection, selects raw button presses on its root window and lets a Qt
 * socket notifier wake the reader. Each wake-up empties the event queue; a left or right press is
 * then located by asking the server for the pointer, and passed on unless one of the application's
 * windows is there. A single listener holds the connection and notifier, and starting again
 * replaces it.
 */
#include "Platform/AppKit/Qt/OutsidePresses.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <memory>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Event.h"

// Last: Xlib's macros would otherwise reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform::OutsidePresses {
namespace {

// Owns the connection and the notifier that watches its descriptor.
struct Listener {
    Display* display = nullptr;
    int opcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Listener() {
        // The notifier goes first, since closing the display closes the descriptor it watches.
        notifier.reset();
        if (display) XCloseDisplay(display);
    }

    void deliver(int button) const {
        ::Window root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned mask = 0;
        // The pointer is read now, not at the time of the press. The query fails when the pointer
        // is on another X screen, and the press is then dropped.
        if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask))
            return;
        if (QApplication::topLevelAt(QPoint(x, y))) return;
        Event event;
        event.type = button == 3 ? EventType::rightMouseDown : EventType::leftMouseDown;
        // In screen points, y up from the bottom of the main screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // On a main screen 1080 high, an X position of y = 100 becomes 980.
        event.locationInWindow = {double(x), screen ? screen->geometry().height() - double(y) : double(y)};
        Application::shared().deliverGlobalEvent(event);
    }

    // Runs until nothing is pending: events Xlib has already read into its own queue no longer
    // make the socket readable, so any left there would wait for the next wake-up. The pointer
    // query in `deliver` can queue more, which the loop's test picks up.
    void drain() const {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XGenericEventCookie& cookie = event.xcookie;
            // XGetEventData comes last, so a skipped event has no data to free; once it succeeds,
            // XFreeEventData must follow.
            if (cookie.type != GenericEvent || cookie.extension != opcode || !XGetEventData(display, &cookie)) continue;
            if (cookie.evtype == XI_RawButtonPress) {
                const int button = static_cast<const XIRawEvent*>(cookie.data)->detail;
                // Wheel notches are buttons 4 to 7 on X: not presses.
                if (button == 1 || button == 3) deliver(button);
            }
            XFreeEventData(display, &cookie);
        }
    }
};

// The holder is never deleted, so a listener still running at exit is not torn down among the
// static destructors.
std::unique_ptr<Listener>& current() {
    static auto* listener = new std::unique_ptr<Listener>;
    return *listener;
}

}  // namespace

bool start(const std::string& name) {
    stop();
    auto listener = std::make_unique<Listener>();
    listener->display = XOpenDisplay(name.c_str());
    // From here on a failed return destroys the local listener, which closes any display it
    // opened; the previous one has already been stopped.
    if (!listener->display) return false;
    int event = 0, error = 0;
    int major = 2, minor = 0;
    if (!XQueryExtension(listener->display, "XInputExtension", &listener->opcode, &event, &error) ||
        XIQueryVersion(listener->display, &major, &minor) != Success)
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(listener->display, DefaultRootWindow(listener->display), &mask, 1);
    // Xlib buffers the selection; without the flush it might not reach the server, and the
    // notifier would wait for events nobody asked for.
    XFlush(listener->display);
    listener->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(listener->display), QSocketNotifier::Read);
    // The listener stays at the same heap address when its unique_ptr is moved below, and it owns
    // the notifier, so the connection cannot outlive this pointer.
    Listener* raw = listener.get();
    QObject::connect(listener->notifier.get(), &QSocketNotifier::activated, [raw] { raw->drain(); });
    current() = std::move(listener);
    return true;
}

void stop() { current().reset(); }

}  // namespace platform::OutsidePresses
