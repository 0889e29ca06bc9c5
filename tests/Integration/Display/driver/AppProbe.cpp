/*
 * Sends one-word requests to the application's test probe over a Unix socket and turns the
 * tab-separated reply lines into plain data. A snapshot is a copy of one moment: the searches on
 * it compare kinds, texts, states and rectangles in memory and never ask the application again.
 * The row, list and box lookups work from geometry alone, as the controls carry no parent links,
 * only the index of their window. When a request fails, a snapshot comes back empty, a render
 * gives no images and the yes-or-no calls give false.
 */
#include "tests/Integration/Display/driver/AppProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace roadtest {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) out.push_back(part);
    // getline yields nothing after a final tab, so an empty last field is added by hand: "a\t"
    // gives "a" and "". Without it a window with no title or a view with no tool tip would come
    // out one field short, and snapshot() would skip its line.
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// The smallest control that `is` around the middle of `control`, in its window.
std::optional<Control> smallestAround(const Snapshot& shot, const Control& control,
                                      const std::function<bool(const Control&)>& is) {
    const double x = control.x + control.width / 2, y = control.y + control.height / 2;
    std::optional<Control> found;
    // Edges count as inside, and of two equal areas the first listed stays. The control itself is
    // a candidate too, so a row view asked for its row can get itself back.
    for (const auto& c : shot.controls)
        if (c.window == control.window && c.x <= x && x <= c.x + c.width && c.y <= y && y <= c.y + c.height && is(c) &&
            (!found || c.width * c.height < found->width * found->height))
            found = c;
    return found;
}

// The right edge of the rightmost of the contents of the cells on the list row of `label` for which
// `counts` holds, given the row; 0 off a row.
double rightOnRow(const Snapshot& shot, const Control& label, const std::function<bool(const Control&, const Control&)>& counts) {
    const auto around = shot.rowAround(label);
    if (!around) return 0;
    const Control& row = *around;
    double right = 0;
    // Only contents lying wholly within the row's rectangle count, and the label itself may be one
    // of them. Row and cell views are left out because their own width would hide where the
    // contents end.
    for (const auto& c : shot.controls)
        if (c.window == row.window && c.kind.find("RowView") == std::string::npos &&
            c.kind.find("CellView") == std::string::npos && c.y >= row.y && c.y + c.height <= row.y + row.height &&
            c.x >= row.x && c.x + c.width <= row.x + row.width && counts(c, row))
            right = std::max(right, c.x + c.width);
    return right;
}

}  // namespace

// The pointer goes into this snapshot's own vector, so it must not outlive the snapshot. It is
// null for an unknown index, which callers test before use.
const ShownWindow* Snapshot::window(int index) const {
    for (const auto& w : windows)
        if (w.index == index) return &w;
    return nullptr;
}

std::vector<Control> Snapshot::all(const std::function<bool(const Control&)>& matches) const {
    std::vector<Control> found;
    for (const auto& c : controls)
        if (matches(c)) found.push_back(c);
    return found;
}

std::vector<Control> Snapshot::emptyKeyWindowFields() const {
    return all([&](const Control& c) {
        const auto* w = window(c.window);
        return w && w->isKey && c.kind.find("Field") != std::string::npos && c.text.empty() && c.width > 100;
    });
}

std::optional<Control> Snapshot::find(const std::function<bool(const Control&)>& matches) const {
    // Two passes, the key window's controls first and then the others, each in reported order. A
    // control whose window was not reported is passed over in both, whereas all() would still
    // return it.
    for (const bool key : {true, false})
        for (const auto& c : controls)
            if (const auto* w = window(c.window); w && w->isKey == key && matches(c)) return c;
    return std::nullopt;
}

std::string Snapshot::describeKeyWindow() const {
    std::ostringstream out;
    for (const auto& w : windows)
        if (w.isKey) out << "window " << w.index << " \"" << w.title << "\"\n";
    for (const auto& c : controls)
        if (const auto* w = window(c.window); w && w->isKey && (!c.text.empty() || !c.state.empty()))
            out << "  " << c.kind << " \"" << c.text << "\" state " << c.state << " at " << c.x << "," << c.y << " "
                << c.width << "x" << c.height << "\n";
    return out.str();
}

std::optional<Control> Snapshot::boxBeside(const Control& label) const {
    std::optional<Control> nearest;
    for (const auto& c : controls) {
        const double middle = c.y + c.height / 2;
        // A box needs a state, a width of at most 30, a left edge before the label's and a middle
        // within the label's height. Of several the one furthest right wins: for a label at x 60
        // with boxes at 10 and 34, the one at 34.
        if (c.window != label.window || c.state.empty() || c.width > 30 || c.x >= label.x || middle < label.y ||
            middle > label.y + label.height)
            continue;
        if (!nearest || c.x > nearest->x) nearest = c;
    }
    return nearest;
}

std::optional<Control> Snapshot::boxBeside(const std::string& label) const {
    std::optional<Control> box;
    // The predicate stores its result as it goes: a label without a box makes it false, so the
    // search moves on to the next label of the same text. If none has one, the last assignment
    // leaves `box` empty.
    find([&](const Control& c) { return c.text == label && (box = boxBeside(c)); });
    return box;
}

std::vector<Control> Snapshot::onRowOf(const Control& label, const std::function<bool(const Control&)>& matches) const {
    const double middle = label.y + label.height / 2;
    return all([&](const Control& c) {
        return c.window == label.window && c.y <= middle && middle <= c.y + c.height && matches(c);
    });
}

std::optional<Control> Snapshot::listAround(const Control& control) const {
    return smallestAround(*this, control, [](const Control& c) { return c.kind == "platform::ClipView"; });
}

std::optional<Control> Snapshot::rowAround(const Control& control) const {
    return smallestAround(*this, control, [](const Control& c) { return c.kind.find("RowView") != std::string::npos; });
}

double Snapshot::rowContentRight(const Control& label) const {
    return rightOnRow(*this, label, [](const Control&, const Control&) { return true; });
}

double Snapshot::lastColumnRight(const Control& label) const {
    // Strictly narrower than half: on a row 400 wide a column of 120 counts, while one of 200 or a
    // background of 400 does not.
    return rightOnRow(*this, label, [](const Control& c, const Control& row) { return c.width < row.width / 2; });
}

// Each request opens its own connection and closes it on every way out. The result is empty if
// connecting, writing the whole line or reading up to the end mark fails.
std::optional<std::string> AppProbe::ask(const std::string& request) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and the copy stops one byte short, so the path stays terminated; a
    // longer one is cut off.
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const std::string line = request + "\n";
    if (::write(fd, line.data(), line.size()) != ssize_t(line.size())) {
        ::close(fd);
        return std::nullopt;
    }
    std::string reply;
    char buffer[65536];
    // A reply ends with a line holding only a dot. The test looks at all the text gathered so far,
    // since one read may bring just part of the mark; a line that merely ends in a dot does not
    // stop the loop.
    while (!reply.ends_with("\n.\n") && reply != ".\n") {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        reply.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (!reply.ends_with(".\n")) return std::nullopt;
    // Only the dot and its newline go, so "yes\n.\n" becomes "yes\n". That is why the calls below
    // compare with a newline at the end.
    reply.resize(reply.size() - 2);
    return reply;
}

std::optional<Snapshot> AppProbe::snapshot() const {
    const auto reply = ask("views");
    if (!reply) return std::nullopt;
    Snapshot shot;
    std::istringstream lines(*reply);
    // View lines name no window: they belong to the window or dialog line last read, so the order
    // of the lines matters. A view before any such line keeps index -1.
    int window = -1;
    for (std::string line; std::getline(lines, line);) {
        const auto f = fields(line);
        // Lines with too few fields or an unknown first word are skipped, and extra fields at the
        // end are ignored.
        if (f.size() >= 11 && (f[0] == "window" || f[0] == "dialog")) {
            ShownWindow w;
            w.isDialog = f[0] == "dialog";
            w.index = window = std::stoi(f[1]);
            w.xWindow = std::stoul(f[2]);
            w.contentX = std::stoi(f[3]);
            w.contentY = std::stoi(f[4]);
            w.contentWidth = std::stoi(f[5]);
            w.contentHeight = std::stoi(f[6]);
            w.menuBarBottom = std::stoi(f[7]);
            w.isKey = f[8] == "1";
            w.isDark = f[9] == "1";
            w.title = f[10];
            shot.windows.push_back(w);
        } else if (f.size() >= 9 && f[0] == "menu") {
            MenuEntry m;
            m.inBar = f[1] == "bar";
            m.x = std::stoi(f[2]);
            m.y = std::stoi(f[3]);
            m.width = std::stoi(f[4]);
            m.height = std::stoi(f[5]);
            m.shown = f[6] == "1";
            m.enabled = f[7] == "1";
            m.title = f[8];
            shot.menus.push_back(m);
        } else if (f.size() >= 11 && f[0] == "view") {
            Control c;
            c.window = window;
            if (!shot.windows.empty()) {
                c.xWindow = shot.windows.back().xWindow;
                c.contentX = shot.windows.back().contentX;
                c.contentY = shot.windows.back().contentY;
            }
            c.x = std::stod(f[1]);
            c.y = std::stod(f[2]);
            c.width = std::stod(f[3]);
            c.height = std::stod(f[4]);
            c.kind = f[5];
            c.identifier = f[6];
            c.text = f[7];
            c.state = f[8];
            c.enabled = f[9] == "1";
            c.toolTip = f[10];
            shot.controls.push_back(c);
        }
    }
    return shot;
}

std::map<int, QImage> AppProbe::render() const {
    std::map<int, QImage> images;
    const auto reply = ask("render");
    if (!reply) return images;
    std::istringstream lines(*reply);
    for (std::string line; std::getline(lines, line);)
        if (const auto f = fields(line); f.size() == 3 && f[0] == "rendered")
            images[std::stoi(f[1])] = QImage(QString::fromStdString(f[2]));
    return images;
}

// An empty answer never equals the expected text, so an application that cannot be reached counts
// as not settled.
bool AppProbe::settled() const { return ask("settled") == std::optional<std::string>("yes\n"); }

bool AppProbe::repaint() const { return ask("repaint") == std::optional<std::string>("done\n"); }

bool AppProbe::holdRefreshes() const { return ask("hold") == std::optional<std::string>("done\n"); }

bool AppProbe::releaseRefreshes() const { return ask("release") == std::optional<std::string>("done\n"); }

}  // namespace roadtest
