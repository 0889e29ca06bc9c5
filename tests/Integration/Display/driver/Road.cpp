#include "tests/Integration/Display/driver/Road.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QPainter>

namespace roadtest {

using namespace std::chrono_literals;

LaunchedApp::LaunchedApp(const std::string& program, uid_t uid,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& outputFile, const std::vector<std::string>& arguments,
                         const std::string& standInPrograms) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    ::setsid();
    // A network of its own with nothing in it: what the application sends (a sweep of the local
    // network) reaches no other machine. Its X, probe and bus sockets are paths, which it still reaches.
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNET) != 0) ::_exit(125);
    // The first system folder the application looks in for a program, replaced by the stand-ins'
    // in mounts of its own only: the host's mounts never see it.
    if (!standInPrograms.empty() &&
        (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
         ::mount(standInPrograms.c_str(), "/usr/local/sbin", nullptr, MS_BIND, nullptr) != 0))
        ::_exit(124);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(126);
    // The sanitizers' settings of the debug build (their suppressions) carry over.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    ::clearenv();
    for (const auto& [name, value] : kept) ::setenv(name.c_str(), value.c_str(), 1);
    ::setenv("PATH", "/usr/bin:/bin", 1);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

bool LaunchedApp::isRunning() { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

int LaunchedApp::quit() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // What the road checks is how it ended, not how soon: a loaded machine slows its exit down.
    for (int i = 0; i < 3000; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

LaunchedApp::~LaunchedApp() {
    if (pid_ > 0) quit();
}

Road::Road(XSession& session, AppProbe probe, std::string shotFolder, std::string prefix)
    : session_(session), probe_(std::move(probe)), shotFolder_(std::move(shotFolder)), prefix_(std::move(prefix)) {}

namespace {

// What a snapshot shows, to tell whether the application moved on since the last one.
std::string shownState(const Snapshot& shot) {
    std::string state;
    const auto add = [&state](const auto&... parts) { ((state += parts, state += '\t'), ...); };
    const auto number = [](double value) { return std::to_string(value); };
    for (const auto& w : shot.windows)
        add(number(w.index), number(w.contentWidth), number(w.contentHeight), w.isKey ? "key" : "", w.title);
    for (const auto& c : shot.controls)
        add(number(c.window), number(c.x), number(c.y), number(c.width), number(c.height), c.kind, c.text, c.state,
            c.enabled ? "on" : "off");
    for (const auto& m : shot.menus) add(m.title, m.shown ? "shown" : "");
    return state;
}

}  // namespace

Snapshot Road::waitFor(const std::string& what, const std::function<bool(const Snapshot&)>& ready,
                       std::chrono::milliseconds timeout) {
    // The wait follows the application, which a loaded machine slows down: `timeout` is how long it
    // may go on showing the same, and what it shows changing (a figure counting, a list filling, a
    // page sliding) starts it again, up to a bound for one that changes without ever getting there.
    const auto started = std::chrono::steady_clock::now();
    const auto bound = started + 8 * timeout;
    auto deadline = started + timeout;
    Snapshot last;
    std::optional<std::string> shown;
    for (auto now = started; now < std::min(deadline, bound); now = std::chrono::steady_clock::now()) {
        if (auto shot = probe_.snapshot()) {
            last = std::move(*shot);
            if (ready(last)) return last;
            if (auto state = shownState(last); state != shown) {
                shown = std::move(state);
                deadline = std::chrono::steady_clock::now() + timeout;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << prefix_ << ": waited in vain for " << what << "\n" << last.describeKeyWindow();
    return last;
}

Control Road::waitForControl(const std::string& what, const Matcher& matches, std::chrono::milliseconds timeout) {
    // Found at one place in two snapshots running: a window still being sized or a page still sliding
    // moves what it shows, and a click at the first place would land on a neighbour.
    std::optional<Control> found, before;
    const auto samePlace = [](const Control& a, const Control& b) {
        return a.xWindow == b.xWindow && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    waitFor(
        what,
        [&](const Snapshot& shot) {
            before = std::exchange(found, shot.find(matches));
            return found && before && samePlace(*found, *before);
        },
        timeout);
    if (!found) throw std::runtime_error(prefix_ + ": no " + what);
    return *found;
}

std::pair<int, int> Road::screenCentre(const Control& control) {
    const auto [x, y] = session_.origin(control.xWindow);
    return {x + control.contentX + int(control.x + control.width / 2),
            y + control.contentY + int(control.y + control.height / 2)};
}

QImage Road::pixelsOf(const Control& control) {
    const auto [x, y] = session_.origin(control.xWindow);
    return session_.grab().copy(x + control.contentX + int(control.x), y + control.contentY + int(control.y),
                                int(control.width), int(control.height));
}

void Road::click(const Control& control) {
    const auto [x, y] = screenCentre(control);
    session_.click(x, y);
}

void Road::hover(const Control& control) {
    const auto [x, y] = screenCentre(control);
    session_.moveTo(x, y);
}

void Road::chooseFromMenu(const std::vector<std::string>& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool inBar = i == 0, last = i + 1 == path.size();
        std::optional<MenuEntry> entry;
        waitFor("the menu entry " + path[i], [&](const Snapshot& shot) {
            for (const auto& m : shot.menus)
                if (m.inBar == inBar && m.title == path[i] && m.shown && m.enabled) return bool(entry = m);
            return false;
        });
        if (!entry) throw std::runtime_error(prefix_ + ": no menu entry " + path[i]);
        const int x = entry->x + entry->width / 2, y = entry->y + entry->height / 2;
        // A submenu opens when the pointer rests on its entry.
        last || inBar ? session_.click(x, y) : session_.moveTo(x, y);
    }
}

QImage Road::grabOurs() {
    QImage screen = session_.grab();
    // Qt's own dialogs draw themselves (and blink a text cursor): what they cover is left out.
    if (const auto shot = probe_.snapshot()) {
        QPainter cover(&screen);
        for (const auto& window : shot->windows)
            if (window.isDialog) {
                const auto [x, y] = session_.origin(window.xWindow);
                cover.fillRect(QRect(x, y, window.contentWidth, window.contentHeight), Qt::black);
            }
    }
    return screen;
}

QImage Road::stillScreen() {
    QImage previous = grabOurs();
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(60ms);
        QImage now = grabOurs();
        if (now == previous) return now;
        previous = std::move(now);
    }
    return previous;
}

void Road::settle() {
    for (int i = 0; i < 200 && !probe_.settled(); ++i) std::this_thread::sleep_for(25ms);
    stillScreen();
}

namespace {

// Where two images of one size differ by more than antialiasing or a colour format would, and in
// how many pixels.
std::pair<QRect, long> difference(const QImage& a, const QImage& b, int tolerance) {
    QRect differs;
    long count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                differs |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    return {differs, count};
}

}  // namespace

std::optional<std::string> Road::differenceFromTheLayer(const QImage& screen, const std::string& base) {
    const auto shot = probe_.snapshot();
    if (!shot) return base + ": no snapshot";
    // A dialog stands over its window.
    for (const auto& window : shot->windows)
        if (window.isDialog) return std::nullopt;
    const auto rendered = probe_.render();
    for (const auto& window : shot->windows) {
        const auto image = rendered.find(window.index);
        if (!window.isKey || image == rendered.end()) continue;
        const auto [x, y] = session_.origin(window.xWindow);
        const QImage onScreen =
            screen.copy(x + window.contentX, y + window.contentY, window.contentWidth, window.contentHeight);
        const QImage drawn = image->second.convertToFormat(QImage::Format_RGB32);
        const auto [where, count] = difference(onScreen, drawn, 24);
        // A few pixels may differ where the screen's format rounds translucent edges otherwise.
        if (count * 1000 <= long(drawn.width()) * drawn.height()) continue;
        drawn.save(QString::fromStdString(base + "-layer.png"));
        return base + ": " + window.title + " is not drawn where its views are: " + std::to_string(count) +
               " pixels differ in " + std::to_string(where.x()) + "," + std::to_string(where.y()) + " " +
               std::to_string(where.width()) + "x" + std::to_string(where.height());
    }
    return std::nullopt;
}

QImage Road::drawnWhereTheLayerSays(QImage screen, const std::string& base) {
    // A loaded machine may put a frame on the screen late: the screen gets a while to catch up with
    // the layer before the difference counts.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    for (;;) {
        const auto failure = differenceFromTheLayer(screen, base);
        if (!failure) return screen;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << *failure;
            return screen;
        }
        std::this_thread::sleep_for(250ms);
        settle();
        screen = stillScreen();
    }
}

std::string Road::shotBase(const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++steps_);
    return shotFolder_ + "/" + prefix_ + "-" + number + "-" + name;
}

void Road::shootScreen(const std::string& name) {
    settle();
    session_.grab().save(QString::fromStdString(shotBase(name) + ".png"));
}

void Road::step(const std::string& name) {
    // What refreshes itself (a dashboard's live figures) keeps still from before the screen settles
    // until the last look: a change between the looks is then the paint's own.
    ASSERT_TRUE(probe_.holdRefreshes()) << prefix_ << ": the application does not hold its refreshes";
    const struct Released {
        const AppProbe& probe;
        ~Released() { probe.releaseRefreshes(); }
    } released{probe_};
    settle();
    const std::string base = shotBase(name);
    session_.grab().save(QString::fromStdString(base + ".png"));
    const QImage shown = drawnWhereTheLayerSays(stillScreen(), base);
    ASSERT_TRUE(probe_.repaint()) << base;
    settle();
    const QImage whole = stillScreen();
    if (whole == shown) return;
    whole.save(QString::fromStdString(base + "-whole.png"));
    const QRect differs = difference(shown, whole, 0).first;
    ADD_FAILURE() << base << ": a whole repaint changed the pixels in " << differs.x() << "," << differs.y() << " "
                  << differs.width() << "x" << differs.height();
}

Road::Matcher Road::text(const std::string& text) {
    return [text](const Control& c) { return c.text == text; };
}

Road::Matcher Road::kindAndText(const std::string& kind, const std::string& text) {
    return [kind, text](const Control& c) { return c.kind == kind && c.text == text; };
}

}  // namespace roadtest
