/*
 * Tests how the key window answers size changes by comparing snapshots from before and after.
 * keepsItsMinimum asks the X server for another size and expects the old one to hold;
 * zoomsAndComesBack zooms through the menu, measures, runs the caller's step and zooms back;
 * resizeAfterAZoom leaves the window at the size asked for. Each settles the window before its
 * first snapshot, the reference for what follows. Snapshots count the content alone while X sizes
 * include the menu bar, so contentY is added to heights sent to the server.
 */
#include "tests/Integration/Display/driver/WindowSizes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

namespace {

std::pair<int, int> contentSize(const Snapshot& shot) {
    const auto& window = keyWindowOf(shot);
    return {window.contentWidth, window.contentHeight};
}

// Where the key window's texts are in its content, those of list rows left out (a live list may
// have sorted its rows again).
std::map<std::string, std::pair<double, double>> placesOf(const Snapshot& shot) {
    // Keyed by text: where two controls show the same text, emplace keeps the first one's place.
    std::map<std::string, std::pair<double, double>> places;
    for (const auto& c : shot.controls)
        if (!c.text.empty() && c.window == keyWindowOf(shot).index && !shot.rowAround(c))
            places.emplace(c.text, std::pair(c.x, c.y));
    return places;
}

// The texts of `before` still shown in `after` are where they were (a live figure may have changed
// its text meanwhile).
void expectSamePlaces(const Snapshot& before, const Snapshot& after, const std::string& what) {
    const auto now = placesOf(after);
    int compared = 0;
    for (const auto& [text, place] : placesOf(before))
        if (const auto it = now.find(text); it != now.end()) {
            // Compared exactly, with no pixel of slack.
            EXPECT_EQ(it->second, place) << what << ": " << text << " moved";
            ++compared;
        }
    // Without this, two snapshots that share no text would pass with nothing compared.
    EXPECT_GT(compared, 0) << what << ": no text stayed to compare";
}

// How far the middle of `control` is from the middle of the key window's content.
std::pair<double, double> offCentre(const Snapshot& shot, const Control& control) {
    // For a control 100 wide at x 350 in a content 800 wide, the middles are both at 400 and the
    // offset across is 0; a positive offset lies right of or below the middle.
    const auto& window = keyWindowOf(shot);
    return {control.x + control.width / 2 - window.contentWidth / 2.0,
            control.y + control.height / 2 - window.contentHeight / 2.0};
}

}  // namespace

// The result refers into shot, so the snapshot must outlive it.
const ShownWindow& keyWindowOf(const Snapshot& shot) {
    for (const auto& w : shot.windows)
        if (w.isKey) return w;
    throw std::runtime_error("no key window");
}

void keepsItsMinimum(Person& person, int width, int height, const std::string& step) {
    Road& road = person.road();
    road.settle();
    // A copy, because window below refers into it and it is compared again after the resize.
    const Snapshot before = *road.probe().snapshot();
    const auto& window = keyWindowOf(before);
    // The content lies below the menu bar in the X window.
    EXPECT_EQ(road.session().minimumSize(window.xWindow), std::pair(window.contentWidth, window.contentHeight + window.contentY))
        << window.title << ": the window manager is not told the minimum";
    // For a content height of 300 below a 24 pixel menu bar, the X window is asked to be 324 high.
    road.session().askSize(window.xWindow, width, height + window.contentY);
    road.settle();
    const Snapshot after = *road.probe().snapshot();
    EXPECT_EQ(contentSize(after), contentSize(before)) << window.title << " went below its minimum";
    expectSamePlaces(before, after, window.title);
    road.step(step);
}

void zoomsAndComesBack(Person& person, const Road::Matcher& landmark, const std::string& step, Centred centred,
                       const std::function<void()>& whileZoomed) {
    Road& road = person.road();
    road.settle();
    const Snapshot before = *road.probe().snapshot();
    const auto mark = before.find(landmark);
    // A failed ASSERT returns from this function only; the caller runs on.
    ASSERT_TRUE(mark) << "no landmark to zoom by";
    const auto origin = road.session().origin(keyWindowOf(before).xWindow);
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    road.waitFor("the zoomed window",
                 [&](const Snapshot& s) { return contentSize(s).first > contentSize(before).first && s.find(landmark); });
    // The wait above is met by the first content wider than before, which need not be the final
    // size, so the figures come from a new snapshot after settling.
    road.settle();
    const Snapshot settled = *road.probe().snapshot();
    const QImage screen = road.session().grab();
    const auto& window = keyWindowOf(settled);
    const auto [x, y] = road.session().origin(window.xWindow);
    EXPECT_GE(y, 0) << "the menu bar is above the screen";
    EXPECT_GE(x, 0);
    EXPECT_LE(x + window.contentX + window.contentWidth, screen.width());
    EXPECT_LE(y + window.contentY + window.contentHeight, screen.height());
    for (const auto& m : settled.menus)
        if (m.inBar) {
            EXPECT_GE(m.y, 0) << m.title;
        }
    // Offsets from the middle are compared, not positions, since the content has grown: a mark
    // centred at 300 of 600 and then at 500 of 1000 has offset 0 both times.
    const auto [wasX, wasY] = offCentre(before, *mark);
    const auto [nowX, nowY] = offCentre(settled, *settled.find(landmark));
    // One pixel of slack leaves room for the halves that odd sizes give.
    EXPECT_LE(std::abs(nowX - wasX), 1) << mark->text << " did not follow the window across";
    if (centred == Centred::acrossAndDown) {
        EXPECT_LE(std::abs(nowY - wasY), 1) << mark->text << " did not follow the window down";
    }
    road.step(step + "-zoomed");
    whileZoomed();
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    // Both dimensions must match here, while the wait for the zoom asked only for a greater width.
    const Snapshot back = road.waitFor("the window at its frame again", [&](const Snapshot& s) {
        return contentSize(s) == contentSize(before) && s.find(landmark);
    });
    road.settle();
    EXPECT_EQ(road.session().origin(keyWindowOf(back).xWindow), origin) << "the window did not come back to its place";
    expectSamePlaces(before, *road.probe().snapshot(), "back from the zoom");
    road.step(step + "-unzoomed");
}

void resizeAfterAZoom(Person& person, int width, int height) {
    Road& road = person.road();
    road.settle();
    const Snapshot before = *road.probe().snapshot();
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    // The returned snapshot is kept in a variable because window refers into it.
    const Snapshot zoomed = road.waitFor(
        "the zoomed window", [&](const Snapshot& s) { return contentSize(s).first > contentSize(before).first; });
    const auto& window = keyWindowOf(zoomed);
    road.session().askSize(window.xWindow, width, height + window.contentY);
    road.waitFor("the resized window", [&](const Snapshot& s) { return contentSize(s) == std::pair(width, height); });
}

}  // namespace roadtest
