#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

#include <QImage>
#include <QRect>

typedef struct _XDisplay Display;

namespace roadtest {

// A private X server (Xvfb on a display number it picks itself) with, when asked, the openbox
// window manager, and the XTEST pointer and keyboard of that server. Both end with the session.
class XSession {
public:
    // Empty when no X server can start here; `why` then says what failed.
    static std::optional<XSession> start(std::string& why);
    // Starts openbox and waits until it manages the screen; false when it did not.
    bool startWindowManager();
    XSession(XSession&& other) noexcept;
    XSession& operator=(XSession&&) = delete;
    ~XSession();

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    void moveTo(int x, int y);
    void click(int x, int y);
    // Presses the left button at `from`, moves to `to` in steps and releases it there.
    void drag(int fromX, int fromY, int toX, int toY);
    // Presses (or releases) the left button where the pointer is.
    void press(bool down);
    void scroll(int x, int y, int notches);
    // Wheel buttons 6 (left, `notches` < 0) and 7 (right), as a tilting wheel or `xdotool click 7`
    // gives them, `apart` milliseconds between notches.
    void scrollSideways(int x, int y, int notches, int apart = 0);
    // Types printable ASCII text, shifting where the keyboard map asks for it.
    void type(const std::string& text);
    // One key by its X name ("Return", "Escape"), with Control held when asked.
    void key(const std::string& keyName, bool control = false);

    // The whole screen as the server holds it.
    QImage grab() const;
    // Where the top left pixel of X window `window` is on the screen.
    std::pair<int, int> origin(unsigned long window) const;
    // The smallest size X window `window` tells the window manager it takes (WM_NORMAL_HINTS); 0 by
    // 0 when it names none.
    std::pair<int, int> minimumSize(unsigned long window) const;
    // Where the shown (mapped and viewable) X window titled `title` lies on the screen; nothing when
    // none is shown.
    std::optional<QRect> shownWindowTitled(const std::string& title) const;
    // Asks the X server to give X window `window` this size.
    void askSize(unsigned long window, int width, int height);

private:
    XSession(std::string name, pid_t server, Display* display);
    void sync();
    std::string name_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    Display* display_ = nullptr;
};

}  // namespace roadtest
