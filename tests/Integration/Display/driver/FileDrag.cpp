#include "tests/Integration/Display/driver/FileDrag.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/Support/ChildProgram.h"

namespace roadtest {

namespace {

bool isDropArea(const Control& c) { return c.kind.find("DestinationView") != std::string::npos; }

// The source's lines, kept for a failure's message.
class Source {
public:
    Source(XSession& session, const std::string& path)
        : program_({"/usr/bin/env", "DISPLAY=" + session.name(), ROAD_DRAG_SOURCE, path}) {}
    std::string line() {
        std::string said = program_.line();
        heard_ += (said.empty() ? "(ten seconds of silence)" : said) + "\n";
        return said;
    }
    // What the window under the pointer answered its last move: "none" when no window there takes
    // drags, "status <taken> <action>" otherwise; empty when the source heard nothing.
    std::string answer() {
        for (std::string said = line();; said = line())
            if (said.empty() || said == "none" || said.rfind("status ", 0) == 0) return said;
    }
    // The line starting with `word`, skipping those before it.
    std::string awaited(const std::string& word) {
        for (std::string said = line();; said = line())
            if (said.empty() || said.rfind(word, 0) == 0) return said;
    }
    // How the drag ended once the button went up: "finished <taken> <action>" or "refused".
    std::string ended() {
        for (std::string said = line();; said = line())
            if (said.empty() || said == "refused" || said.rfind("finished ", 0) == 0) return said;
    }
    const std::string& heard() const { return heard_; }

private:
    testsupport::ChildProgram program_;
    std::string heard_;
};

}  // namespace

void dragFileIn(Road& road, const std::string& path, const std::string& step) {
    XSession& session = road.session();
    // The area of the window the person works in, chosen before the other application's window comes
    // up and takes the focus: the area of a window behind it may be found first after that.
    int window = -1;
    road.waitFor("a key window with a drop area", [&](const Snapshot& s) {
        for (const auto& w : s.windows)
            if (w.isKey && s.find([&](const Control& c) { return c.window == w.index && isDropArea(c); })) {
                window = w.index;
                return true;
            }
        return false;
    });
    const Control area =
        road.waitForControl("the drop area", [&](const Control& c) { return c.window == window && isDropArea(c); });
    const auto [toX, toY] = road.screenCentre(area);
    // A pixel of each side of the frame it draws inside its edge.
    const int left = toX - int(area.width / 2) + 1, top = toY - int(area.height / 2) + 1;
    const int right = left + int(area.width) - 3, bottom = top + int(area.height) - 3;

    std::optional<Source> started(std::in_place, session, path);
    Source& source = *started;
    int fromX = 0, fromY = 0, width = 0, height = 0;
    std::string word;
    std::istringstream(source.line()) >> word >> fromX >> fromY >> width >> height;
    ASSERT_EQ(word, "shown") << source.heard();
    ASSERT_FALSE(toX >= fromX && toX < fromX + width && toY >= fromY && toY < fromY + height)
        << "the other application's window covers the drop area";
    fromX += width / 2;
    fromY += height / 2;
    session.moveTo(fromX, fromY);
    road.settle();
    const QImage before = session.grab();
    session.press(true);
    ASSERT_EQ(source.awaited("pressed"), "pressed") << source.heard();

    // Steps of about 30 pixels, each once the window under the pointer answered the last, however
    // late a busy machine answers: the source has one position out at a time.
    const int steps = std::max(12, int(std::hypot(toX - fromX, toY - fromY) / 30));
    std::string answer;
    for (int i = 1; i <= steps; ++i) {
        session.moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        answer = source.answer();
        ASSERT_FALSE(answer.empty()) << "no answer to a move\n" << source.heard();
    }
    EXPECT_EQ(answer, "status 1 XdndActionCopy") << "the drop area takes the file as a copy\n" << source.heard();
    // The frame along the area's edge, once the application painted it.
    const auto lit = [&](const QImage& now) {
        const auto changed = [&](int x, int y) { return before.pixel(x, y) != now.pixel(x, y); };
        return changed(left, toY) && changed(right, toY) && changed(toX, top) && changed(toX, bottom);
    };
    bool framed = lit(session.grab());
    for (int i = 0; i < 100 && !framed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        framed = lit(session.grab());
    }
    EXPECT_TRUE(framed) << "the drop area shows no frame while a file is over it";
    road.step(step + "-over");

    session.press(false);
    EXPECT_EQ(source.ended(), "finished 1 XdndActionCopy") << source.heard();
    EXPECT_NE(source.heard().find("asked text/uri-list"), std::string::npos) << source.heard();
    // The other application closes; the window manager gives the focus back.
    started.reset();
    road.waitFor("the window dropped into, key again", [&](const Snapshot& s) {
        const ShownWindow* shown = s.window(window);
        return shown && shown->isKey;
    });
}

}  // namespace roadtest
