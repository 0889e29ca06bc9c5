// Another application's window for the roads, as a file manager drags: pressed with the left button,
// it drags the file named on its command line over XDND (text/uri-list, proposing a move and
// allowing a copy) to the window under the pointer, following the pointer until the button goes up.
// It says on its output, a line each:
//   shown <x> <y> <width> <height>   once it is on the screen, where it is
//   pressed                          the drag began
//   none                             the pointer moved over no window that takes drags
//   enter <window>                   the pointer came over an XDND-aware window
//   status <accepted 0|1> <action>   that window answered the pointer's move
//   leave                            the pointer left it
//   asked <type>                     the window asked for the data
//   finished <accepted 0|1> <action> the button went up over a window that took the drop
//   refused                          the button went up over no window that would take it
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

Display* display = nullptr;
Window self = 0;

Atom atom(const char* name) { return XInternAtom(display, name, False); }

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string nameOf(Atom a) {
    if (a == None) return "none";
    char* name = XGetAtomName(display, a);
    std::string text = name ? name : "?";
    if (name) XFree(name);
    return text;
}

// The XDND version `window` speaks; 0 when it takes no drags.
long xdndVersion(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(display, window, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32 && count == 1)
        version = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return version;
}

// The XDND-aware window under the root position (x, y), walking down from the root through window
// manager frames to the first window that says it is aware; none over this window itself.
Window awareWindowAt(int x, int y, long& version) {
    const Window root = DefaultRootWindow(display);
    Window from = root, child = 0;
    int atX = x, atY = y;
    while (XTranslateCoordinates(display, root, from, x, y, &atX, &atY, &child) && child) {
        from = child;
        if (from == self) return None;
        if ((version = xdndVersion(from)) > 0) return from;
    }
    return None;
}

void send(Window to, const char* type, long a, long b, long c, long d) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = to;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(self);
    event.xclient.data.l[1] = a;
    event.xclient.data.l[2] = b;
    event.xclient.data.l[3] = c;
    event.xclient.data.l[4] = d;
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
}

std::string uriList(const std::string& path) {
    std::string uri = "file://";
    static const char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "\r\n";
}

// A drag in progress: the window it is over and what that window last answered.
struct Drag {
    bool on = false;
    Window target = None;
    bool waiting = false;   // a position was sent and not answered yet
    bool pending = false;   // the pointer moved while waiting
    int x = 0, y = 0;
    Time time = CurrentTime;
    bool accepted = false;
    Atom action = None;
    bool dropped = false;   // the drop was sent; waiting for the target to finish
};

void sendPosition(Drag& drag) {
    send(drag.target, "XdndPosition", 0, (long(drag.x) << 16) | (drag.y & 0xffff), long(drag.time),
         long(atom("XdndActionMove")));
    drag.waiting = true;
    drag.pending = false;
}

void moved(Drag& drag, int x, int y, Time time) {
    drag.x = x;
    drag.y = y;
    drag.time = time;
    long version = 0;
    const Window under = awareWindowAt(x, y, version);
    if (under != drag.target) {
        if (drag.target != None) {
            send(drag.target, "XdndLeave", 0, 0, 0, 0);
            say("leave");
        }
        drag = Drag{true, under};
        drag.x = x;
        drag.y = y;
        drag.time = time;
        if (under == None) return say("none");
        const long spoken = version < 5 ? version : 5;
        send(under, "XdndEnter", spoken << 24, long(atom("text/uri-list")), None, None);
        say("enter " + std::to_string(under));
    }
    if (drag.target == None) return say("none");
    // One position at a time: the next goes when the answer to this one came.
    if (drag.waiting)
        drag.pending = true;
    else
        sendPosition(drag);
}

void answer(const XSelectionRequestEvent& request, const std::string& path) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    if (request.target == atom("text/uri-list")) {
        const std::string data = uriList(path);
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        reply.xselection.property = property;
    } else if (request.target == atom("TARGETS")) {
        const Atom targets[] = {atom("TARGETS"), atom("text/uri-list")};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 2);
        reply.xselection.property = property;
    }
    say("asked " + nameOf(request.target));
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !(display = XOpenDisplay(nullptr))) return 2;
    const std::string path = argv[1];
    const int screen = DefaultScreen(display);
    constexpr unsigned width = 160, height = 120;
    // At the screen's bottom left, away from the application's windows in the middle.
    const int x = 0, y = DisplayHeight(display, screen) - int(height);
    self = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, 0x288c5a);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, self, &hints);
    XStoreName(display, self, "drag source");
    // The actions a drop may take, as sources that propose a move but allow a copy list them.
    const Atom actions[] = {atom("XdndActionMove"), atom("XdndActionCopy")};
    XChangeProperty(display, self, atom("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(actions), 2);
    XSelectInput(display, self, ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask);
    XMapRaised(display, self);

    bool shown = false;
    Drag drag;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case Expose:
                if (!shown) {
                    // Placed by now: a window manager frames a window before it maps it.
                    shown = true;
                    int atX = 0, atY = 0;
                    Window child = 0;
                    XTranslateCoordinates(display, self, DefaultRootWindow(display), 0, 0, &atX, &atY, &child);
                    say("shown " + std::to_string(atX) + " " + std::to_string(atY) + " " + std::to_string(width) + " " +
                        std::to_string(height));
                }
                break;
            case ButtonPress:
                if (event.xbutton.button != Button1 || drag.on) break;
                XSetSelectionOwner(display, atom("XdndSelection"), self, event.xbutton.time);
                XGrabPointer(display, self, False, PointerMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                             None, None, event.xbutton.time);
                drag = Drag{true};
                say("pressed");
                break;
            case MotionNotify:
                if (drag.on && !drag.dropped) moved(drag, event.xmotion.x_root, event.xmotion.y_root, event.xmotion.time);
                break;
            case ButtonRelease:
                if (event.xbutton.button != Button1 || !drag.on || drag.dropped) break;
                XUngrabPointer(display, event.xbutton.time);
                if (drag.target != None && drag.accepted && !drag.waiting) {
                    send(drag.target, "XdndDrop", 0, long(event.xbutton.time), 0, 0);
                    drag.dropped = true;
                } else {
                    if (drag.target != None) send(drag.target, "XdndLeave", 0, 0, 0, 0);
                    say("refused");
                    drag = Drag{};
                }
                break;
            case SelectionRequest:
                answer(event.xselectionrequest, path);
                break;
            case ClientMessage: {
                const XClientMessageEvent& message = event.xclient;
                if (!drag.on || Window(message.data.l[0]) != drag.target) break;
                if (message.message_type == atom("XdndStatus")) {
                    drag.waiting = false;
                    drag.accepted = message.data.l[1] & 1;
                    drag.action = drag.accepted ? Atom(message.data.l[4]) : None;
                    say("status " + std::to_string(int(drag.accepted)) + " " + nameOf(drag.action));
                    if (drag.pending && !drag.dropped) sendPosition(drag);
                } else if (message.message_type == atom("XdndFinished")) {
                    const bool taken = message.data.l[1] & 1;
                    say("finished " + std::to_string(int(taken)) + " " + nameOf(taken ? Atom(message.data.l[2]) : None));
                    drag = Drag{};
                }
                break;
            }
            default:
                break;
        }
    }
}
