#pragma once
#include <functional>
#include <map>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace roadtest {

// A shown view as the application's test probe reports it: where it is in its window's content,
// in pixels from the content's top left.
struct Control {
    int window = 0;
    // Its window's X window and where the content lies in it.
    unsigned long xWindow = 0;
    int contentX = 0, contentY = 0;
    double x = 0, y = 0, width = 0, height = 0;
    std::string kind;  // the view's class, e.g. "platform::Button"
    std::string identifier;
    std::string text;   // a button's title, a field's value
    std::string state;  // a button's state: "1" on, "0" off, "-1" mixed; empty for others
    bool enabled = true;
    std::string toolTip;
};

// A shown window: its X window, where its content lies in it, and below what its menu bar ends.
struct ShownWindow {
    int index = 0;
    unsigned long xWindow = 0;
    int contentX = 0, contentY = 0, contentWidth = 0, contentHeight = 0;
    int menuBarBottom = 0;
    bool isKey = false;
    bool isDark = false;
    // One of Qt's own dialogs (an alert, an open panel) rather than a window of the view layer.
    bool isDialog = false;
    std::string title;
};

// A title of a window's menu bar (or its overflow button, "»", shown only when titles do not fit) or
// an entry of an open menu, in screen pixels.
struct MenuEntry {
    bool inBar = false;
    int x = 0, y = 0, width = 0, height = 0;
    // All of it lies inside its bar or menu.
    bool shown = false;
    bool enabled = true;
    std::string title;
};

struct Snapshot {
    std::vector<ShownWindow> windows;
    std::vector<Control> controls;
    std::vector<MenuEntry> menus;
    const ShownWindow* window(int index) const;
    // The first control that `matches`, searching windows from the frontmost key window's.
    std::optional<Control> find(const std::function<bool(const Control&)>& matches) const;
    std::vector<Control> all(const std::function<bool(const Control&)>& matches) const;
    // The key window's empty text fields that a person would type into (wider than a search box's
    // clear button or a column header).
    std::vector<Control> emptyKeyWindowFields() const;
    // One line per control of the key window, for a failure's message.
    std::string describeKeyWindow() const;
    // The check box drawn on the row of `label`, left of it.
    std::optional<Control> boxBeside(const Control& label) const;
    // The box beside the first shown text `label` that has one, searching as find() does.
    std::optional<Control> boxBeside(const std::string& label) const;
    // The controls that `matches` on the row of `label`: across its middle, in its window.
    std::vector<Control> onRowOf(const Control& label, const std::function<bool(const Control&)>& matches) const;
    // The scrolled list `control` lies in: the smallest clip view around its middle.
    std::optional<Control> listAround(const Control& control) const;
    // The list row `control` lies in: the row view around its middle.
    std::optional<Control> rowAround(const Control& control) const;
    // Where what is drawn on the list row of `label` ends on the right: the row's cell's contents
    // (its background, its last column), not the row or the cell themselves. 0 off a row.
    double rowContentRight(const Control& label) const;
    // Where the last column of that row ends: the rightmost of its cell's contents narrower than half
    // the row (so not a background). 0 off a row.
    double lastColumnRight(const Control& label) const;
};

// The client end of the application's test probe socket.
class AppProbe {
public:
    explicit AppProbe(std::string socketPath) : path_(std::move(socketPath)) {}
    // Empty while the application does not answer yet.
    std::optional<Snapshot> snapshot() const;
    bool settled() const;
    // Every window painted whole, now.
    bool repaint() const;
    // Its refreshes (a page's live figures) skip their ticks until released.
    bool holdRefreshes() const;
    bool releaseRefreshes() const;
    // Each window's content as a whole paint draws it, by window index.
    std::map<int, QImage> render() const;

private:
    std::optional<std::string> ask(const std::string& request) const;
    std::string path_;
};

}  // namespace roadtest
