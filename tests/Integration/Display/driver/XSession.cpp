/*
 * Runs a private X server as a child process and drives it through one Xlib connection: fake
 * pointer and keyboard input goes in through XTEST, and pixels, window places and size hints are
 * read back. start spawns the server, learns its display number over a pipe and connects; the
 * session then owns the connection and both child processes until its destructor ends them.
 * startWindowManager is a separate step, needed where a test relies on window management. Input
 * methods end in sync, so each returns after the server has handled its events.
 */
#include "tests/Integration/Display/driver/XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace roadtest {

namespace {

using namespace std::chrono_literals;

// Windows come and go while the driver walks the tree: a call on one just gone fails (its caller
// reads the failure) instead of ending the test, as Xlib's own handler would. Other errors still do.
int (*xlibsHandler)(Display*, XErrorEvent*) = nullptr;
// Returning lets the failed Xlib call come back to its caller with a failure status; the handler
// Xlib installs by default ends the process.
int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return xlibsHandler ? xlibsHandler(display, error) : 0;
}

// Ends a child and reaps it, so no zombie stays. A pid of 0 or less must not reach kill, where it
// would mean a group of processes.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // Gives the child about 2 seconds (100 waits of 20 ms) to end by itself. waitpid returns 0
    // while it still runs.
    for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(20ms);
    // If the loop already reaped the child, this call returns -1, not 0, and SIGKILL is skipped.
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Returns the child's pid, or -1 when fork fails. A program that cannot be executed is not
// reported here: the child just exits with 127.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Keeps the test's own descriptors, such as its X connection and the pipe's reading end, out
    // of the child; keepFd is the one the child needs.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) ::close(fd);
    // The pointers lead into argv's strings, which stay alive until execvp replaces the process.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// The window manager has taken the screen: it names its check window on the root.
bool managed(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A property that is not set still gives Success, with a count of 0, so the count decides.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return found;
}

}  // namespace

std::optional<XSession> XSession::start(std::string& why) {
    int fds[2];
    if (::pipe(fds) != 0) return why = "no pipe", std::nullopt;
    // The server picks a free display and writes its number: other servers run beside this one.
    pid_t server = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1440x900x24", "-nolisten", "tcp", "-noreset"},
        "", fds[1]);
    ::close(fds[1]);
    // The parent's writing end is closed by now, so if the server dies, read meets the end of the
    // pipe and the loop stops at once instead of running to the deadline.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline && ::poll(&wait, 1, 200) >= 0) {
        // A poll that timed out after 200 ms has no events; going round again checks the deadline.
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        char c = 0;
        // The number ends at a newline: the bytes 5, 7, newline give "57" and the display name
        // ":57".
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        stop(server);
        why = "Xvfb did not start (is the xvfb package installed?)";
        return std::nullopt;
    }
    const std::string name = ":" + number;
    Display* display = XOpenDisplay(name.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        if (display) XCloseDisplay(display);
        stop(server);
        why = "the X server on " + name + " has no XTEST";
        return std::nullopt;
    }
    // A second session finds onXError already installed; storing it as the previous handler would
    // make it call itself without end.
    if (XErrorHandler previous = XSetErrorHandler(onXError); previous != onXError) xlibsHandler = previous;
    // From here the session owns the server process and the connection; the failure paths above
    // had to release them by hand.
    return XSession(name, server, display);
}

bool XSession::startWindowManager() {
    if (windowManager_ > 0) return true;
    windowManager_ = spawn({"openbox", "--sm-disable"}, name_);
    // Polls for about 5 seconds (250 waits of 20 ms), since the process exists well before it
    // manages the screen.
    for (int i = 0; i < 250 && !managed(display_); ++i) std::this_thread::sleep_for(20ms);
    return managed(display_);
}

XSession::XSession(std::string name, pid_t server, Display* display)
    : name_(std::move(name)), server_(server), display_(display) {}

XSession::XSession(XSession&& other) noexcept
    : name_(std::move(other.name_)), server_(other.server_), windowManager_(other.windowManager_), display_(other.display_) {
    // Leaves the moved-from session nothing to end: its destructor skips a null display, and stop
    // ignores -1.
    other.server_ = other.windowManager_ = -1;
    other.display_ = nullptr;
}

XSession::~XSession() {
    // The connection closes while the server still runs, as Xlib ends the whole process when it
    // finds a connection broken. The server goes last because the window manager is its client.
    if (display_) XCloseDisplay(display_);
    stop(windowManager_);
    stop(server_);
}

void XSession::sync() {
    // Xlib buffers requests; XSync sends them and waits until the server has processed them.
    XSync(display_, False);
    // The application hears the event on its own connection: give it a moment to arrive.
    std::this_thread::sleep_for(30ms);
}

void XSession::moveTo(int x, int y) {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    sync();
}

void XSession::click(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    sync();
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    sync();
}

void XSession::drag(int fromX, int fromY, int toX, int toY) {
    moveTo(fromX, fromY);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    sync();
    constexpr int steps = 8;
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 100
    // the stops are 12, 25, 37 and so on to 100.
    for (int i = 1; i <= steps; ++i) moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    sync();
}

void XSession::press(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    sync();
}

void XSession::scroll(int x, int y, int notches) {
    moveTo(x, y);
    // X reports wheel notches as buttons: 4 is up and 5 is down. With 0 notches only the pointer
    // moves.
    const unsigned button = notches < 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
    sync();
}

void XSession::scrollSideways(int x, int y, int notches, int apart) {
    moveTo(x, y);
    const unsigned button = notches < 0 ? 6 : 7;
    for (int i = 0; i < std::abs(notches); ++i) {
        // This pause adds to the 30 ms in sync, so 100 gives about 130 ms between notches; none
        // comes before the first.
        if (i > 0 && apart > 0) std::this_thread::sleep_for(std::chrono::milliseconds(apart));
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        sync();
    }
}

void XSession::type(const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (const char c : text) {
        // Keysyms of printable ASCII characters equal their character codes, so no table is
        // needed.
        const KeySym symbol = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        // A character without a key in the keyboard map is left out and typing goes on.
        if (!code) continue;
        // Level 0 is what the key gives unshifted: for 'A' it is 'a', which differs, so Shift is
        // held; for 'a' it matches.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
        if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        sync();
    }
}

void XSession::key(const std::string& keyName, bool control) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str()));
    const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
    // Control goes down before the key and up after it, so the key's press and release both carry
    // the modifier.
    if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
    sync();
}

QImage XSession::grab() const {
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, root, &attributes);
    XImage* shot = XGetImage(display_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The pixel's red, green and blue bits are used as they are and the alpha byte is set:
        // 0x336699 becomes 0xff336699.
        for (int x = 0; x < attributes.width; ++x) line[x] = QRgb(0xff000000u | XGetPixel(shot, x, y));
    }
    XDestroyImage(shot);
    return image;
}

std::pair<int, int> XSession::origin(unsigned long window) const {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> XSession::minimumSize(unsigned long window) const {
    XSizeHints hints{};
    long given = 0;
    // Without the PMinSize flag the minimum fields carry no meaning, even when other hints are
    // set.
    if (!XGetWMNormalHints(display_, window, &hints, &given) || !(hints.flags & PMinSize)) return {0, 0};
    return {hints.min_width, hints.min_height};
}

std::optional<QRect> XSession::shownWindowTitled(const std::string& title) const {
    // Windows still to visit. The whole tree is walked because a window manager may put an
    // application's window inside a frame of its own.
    std::vector<Window> left{DefaultRootWindow(display_)};
    while (!left.empty()) {
        const Window window = left.back();
        left.pop_back();
        XWindowAttributes attributes{};
        // A window that is not viewable is dropped with its children, which cannot be viewable
        // either.
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) continue;
        char* name = nullptr;
        const bool named = XFetchName(display_, window, &name) && name && title == name;
        if (name) XFree(name);
        if (named) {
            const auto [x, y] = origin(window);
            return QRect(x, y, attributes.width, attributes.height);
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) continue;
        // XQueryTree lists children from bottom to top and the list is taken from its end, so of
        // two siblings with the title the upper one is found.
        left.insert(left.end(), children, children + count);
        if (children) XFree(children);
    }
    return std::nullopt;
}

void XSession::askSize(unsigned long window, int width, int height) {
    // As a client asks: a window manager that runs hears it as a request and may refuse it.
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    sync();
}

}  // namespace roadtest
