/*
 * Checks the status dashboard's charts, legends, battery and texts against a scripted machine, and
 * the drawing rules behind them on their own. The page tests open the main window and select
 * module 0; the test then changes the machine's files, the clock, the look or the language and
 * reads the page again. Leaving for module 1 and coming back makes the page appear afresh, which
 * starts its timers and redraws it. The later tests need no window: they call the sorting, angle,
 * level and legend code directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/Screens/Status/Common/StatusDetailDD.h"
#include "App/Screens/Status/Common/StatusLists.h"
#include "App/Screens/Status/Common/SystemStatusCellView.h"
#include "App/Screens/Status/Common/SystemStatusTableView.h"
#include "App/Screens/Status/Dashboard/BottomStatusMainViewController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Status/StatusScreensFixture.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

class DashboardTest : public test::StatusScreensFixture {
protected:
    std::shared_ptr<BottomStatusMainViewController> page() {
        return std::dynamic_pointer_cast<BottomStatusMainViewController>(modulePages()->children().at(0));
    }
    static int rows(const StatusChart& chart) { return chart.tableView->numberOfRows(); }
    // Field 0 is the name and any other number the share. A row without a cell gives an empty
    // text, so a missing row fails the comparison instead of crashing the test.
    static std::string cellText(const StatusChart& chart, int row, int field) {
        const auto cell = std::dynamic_pointer_cast<StatusCellView>(chart.tableView->viewAt(0, row, true));
        if (!cell) return "";
        return (field == 0 ? cell->titleTextField : cell->percentTextField).lock()->stringValue();
    }
};

TEST_F(DashboardTest, ChartsLegendsAndBatteryFromTheReadersWhileShown) {
    ASSERT_NE(showMainWindow(), nullptr);
    selectModule(0);
    const auto status = page();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(rows(*status->cpu), 0) << "no interval measured yet: an empty chart, no made-up shares";
    // With no shares to draw, only the background ring is there.
    EXPECT_EQ(status->cpu->viewArray.size(), 1u);
    // Memory: Active 25, Inactive 12.5 and the rest 62.5, largest first; the zero rows are left out.
    ASSERT_EQ(rows(*status->memory), 3);
    EXPECT_EQ(cellText(*status->memory, 0, 0), "Free:");
    EXPECT_EQ(cellText(*status->memory, 0, 1), "62.50%");
    EXPECT_EQ(cellText(*status->memory, 2, 1), "12.50%");
    EXPECT_EQ(status->memory->viewArray.size(), 3u) << "background ring and a segment for all but the last";
    EXPECT_GE(rows(*status->disk), 2);
    EXPECT_FALSE(status->batteryImageView->isHidden());
    EXPECT_EQ(status->batteryImageView->image(), platform::Image::named("Battery-4"));
    EXPECT_EQ(status->batteryTextField->stringValue(), "Unknown") << "charging at no known rate";

    // The shares come from the change since the last reading, not from the totals: idle is 8800 of
    // 10500 here, which would read 83.81%, while the interval gives 80.00%. The nice column is
    // zero, so three rows are left.
    machine.write("proc/stat", "cpu  1100 0 600 8800 0 0 0 0 0 0\n");
    advance(3);
    ASSERT_EQ(rows(*status->cpu), 3);
    EXPECT_EQ(cellText(*status->cpu, 0, 0), "Idle:");
    EXPECT_EQ(cellText(*status->cpu, 0, 1), "80.00%");
    const auto legend = status->cpu->statusDD;
    // The counters were not written again, so this interval holds no ticks and there is nothing to
    // divide by.
    advance(3);
    EXPECT_EQ(status->cpu->statusDD, legend) << "the legend source is made once";
    EXPECT_EQ(rows(*status->cpu), 3) << "an interval without ticks keeps the last shares";
    // The background ring and two segments for three shares, the same as with memory.
    EXPECT_EQ(status->cpu->viewArray.size(), 3u) << "the rings are replaced, not added to";

    for (const auto* timer : {&status->refresh.cpuTimer, &status->refresh.memoryTimer, &status->refresh.diskTimer,
                              &status->refresh.batteryTimer})
        EXPECT_TRUE(*timer && (*timer)->isValid());
    // A change of look re-runs the page's appearing: its timers are replaced, not doubled.
    const auto before = clock->pendingCount();
    status->view()->window()->setAppearance(platform::Appearance::darkAqua());
    EXPECT_EQ(clock->pendingCount(), before);
    // Leaving the page must stop its timers, or it would go on reading the machine unseen.
    selectModule(1);
    for (const auto* timer : {&status->refresh.cpuTimer, &status->refresh.memoryTimer, &status->refresh.diskTimer,
                              &status->refresh.batteryTimer})
        EXPECT_FALSE((*timer)->isValid());
}

// A live change of look from Dark to Light redraws the ring centres and the legends at once, not at
// the next refresh.
TEST_F(DashboardTest, ALiveChangeOfLookRedrawsTheRingCentresAndLegendsAtOnce) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    window->setAppearance(platform::Appearance::darkAqua());
    // Drawn afresh in the dark look.
    selectModule(1);
    selectModule(0);
    const auto status = page();
    ASSERT_NE(status, nullptr);
    // Makes sure the dark look has really taken effect; otherwise the switch to light would change
    // nothing and prove nothing.
    ASSERT_EQ(UIInfo::colorModel(), "Dark");
    window->setAppearance(platform::Appearance::aqua());
    ASSERT_EQ(UIInfo::colorModel(), "Light");
    // The processor chart is left out: no interval has been measured here, so it has no legend row
    // to look at.
    for (const auto* chart : {status->memory.get(), status->disk.get()}) {
        const auto& centre = chart->labelCyles->layer()->sublayers();
        ASSERT_FALSE(centre.empty());
        // The gradient is the last sublayer, the one drawn on top.
        const auto gradient = std::dynamic_pointer_cast<platform::GradientLayer>(centre.back());
        ASSERT_NE(gradient, nullptr);
        // The expected colours are looked up after the switch, so they are those of the light
        // look; a centre still drawn in dark would not match.
        EXPECT_EQ(gradient->colors(), UIInfo::nsGradualColor("status_circle_label_gradual")) << chart->titleKey;
        const auto cell = std::dynamic_pointer_cast<StatusCellView>(chart->tableView->viewAt(0, 0, true));
        ASSERT_NE(cell, nullptr);
        const auto title = cell->titleTextField.lock()->attributedStringValue();
        // Guards the read of the first run below, which is undefined on an empty list.
        ASSERT_FALSE(title.runs().empty());
        EXPECT_EQ(title.runs().front().attributes.foregroundColor,
                  UIInfo::textColor(UIInfo::nsMyUI("status_tableview_title_font")))
            << chart->titleKey;
    }
}

TEST_F(DashboardTest, AMachineWithoutBatteryHidesTheBatteryForGood) {
    // Has to come before the window opens, since the page decides about the battery from what it
    // finds when it first shows.
    noBattery();
    ASSERT_NE(showMainWindow(), nullptr);
    selectModule(0);
    const auto status = page();
    EXPECT_TRUE(status->batteryImageView->isHidden());
    EXPECT_TRUE(status->batteryTextField->isHidden());
    // The battery comes back and the page appears again, yet the earlier finding stands:
    // showBattery stays false and both views stay hidden.
    battery("type", "Battery");
    selectModule(1);
    selectModule(0);
    EXPECT_TRUE(status->batteryImageView->isHidden());
    EXPECT_FALSE(status->showBattery);
}

// A change of language while the page shows says the machine's unknown model in the new language.
TEST_F(DashboardTest, ALanguageChangeRewordsTheMachinesNames) {
    ASSERT_NE(showMainWindow(), nullptr);
    selectModule(0);
    const auto status = page();
    EXPECT_EQ(status->computerName->stringValue(), "Unknown");
    // Changed with the page on screen and without selecting it again, so the new words can only
    // come from the page following the change.
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(status->computerName->stringValue(), "Unbekannt");
    // The first memory row is still the free share, the largest at 62.50%, with its name
    // translated and the colon added after it.
    EXPECT_EQ(cellText(*status->memory, 0, 0), SwitchLanguageService::getLocalString("Free") + ":");
    // Checks the way back as well, and leaves the shared language in English for later tests.
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(status->computerName->stringValue(), "Unknown");
}

TEST(StatusChartTest, SegmentsRunClockwiseFromTheTopLargestFirst) {
    // A zero share and one that is not a number are both dropped, leaving 60, 30 and 10. Left in,
    // the latter would also upset the sort, since it compares as neither larger nor smaller.
    const auto rows = StatusLists::largestFirst(
        {{"Nice", 10}, {"Zero", 0}, {"System", 30}, {"Broken", std::nan("")}, {"User", 60}}, true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "User");
    EXPECT_EQ(rows[2].name, "Nice");
    // Draws all but the last reading, starting at 90 degrees, the top of the ring.
    const auto angles = StatusLists::segmentAngles(rows, rows.size() - 1, 90);
    ASSERT_EQ(angles.size(), 2u) << "the last reading is the uncovered ring";
    EXPECT_DOUBLE_EQ(angles[0].first, 90);
    // Angles grow anticlockwise, so a clockwise sweep of 216 degrees ends at 90 - 216 = -126,
    // written as 90 + (360 - 216) = 234 to stay above its start.
    EXPECT_DOUBLE_EQ(angles[0].second, 90 + 144);  // clockwise from the top over 216 degrees
    EXPECT_DOUBLE_EQ(angles[1].first, 90 + 144);
    // Starts where the first segment ended: 30 percent is 108 degrees, and 360 - 108 = 252 is
    // added. The 36 degrees left over belong to the last reading.
    EXPECT_DOUBLE_EQ(angles[1].second, 90 + 144 + 252);  // the next 108 degrees
    EXPECT_TRUE(StatusLists::segmentAngles({{"Only", 100}}, 0, 90).empty());
}

TEST(StatusChartTest, BatteryLevels) {
    // The level goes up by one for every 20 points of charge, starting at 1: 19 is still level 1
    // and 20 is level 2. It stops at 5, so 100 and 119 do not reach a sixth.
    for (const auto& [charge, level] : std::vector<std::pair<int, int>>{{0, 1}, {19, 1}, {20, 2}, {99, 5}, {100, 5}, {119, 5}})
        EXPECT_EQ(StatusLists::batteryLevel(charge), level) << charge;
}

TEST(LegendSourcesTest, DotsNamesAndShares) {
    testsupport::TempDir dir;
    // Declared after the directory it points into, so it is undone first, while the directory
    // still exists.
    const testsupport::RedirectedPlaces places(dir.path());
    // The last row takes the end colour whatever its number, even when it is the only one; the
    // others are numbered from 0.
    EXPECT_EQ(StatusDetailDD::colourKey(0, 1), "charts-color-end");
    EXPECT_EQ(StatusDetailDD::colourKey(1, 3), "charts-color-1");
    EXPECT_EQ(StatusDetailDD::colourKey(2, 3), "charts-color-end");
    EXPECT_EQ(LegendSource::percentText(0), "0.00%");
    EXPECT_EQ(LegendSource::percentText(33.333), "33.33%");
    EXPECT_EQ(LegendSource::titleText("Idle"), "Idle:");

    auto table = platform::TableView::make({{0, 0}, {200, 100}});
    table->addTableColumn(platform::TableColumn::make("legend", 200));
    // The source finds the parts of a cell by tag, not by type: 100 is the name, 101 the share and
    // 102 the dot. The name of this factory must match the one given to the source below.
    table->registerViewFactory("tagged", [] {
        auto cell = platform::TableCellView::make({{0, 0}, {200, 20}});
        auto title = platform::TextField::label("");
        title->setTag(100);
        auto percent = platform::TextField::label("");
        percent->setTag(101);
        auto dot = platform::Button::make({{0, 0}, {10, 10}});
        dot->setTag(102);
        cell->setSubviews({title, percent, dot});
        return cell;
    });
    auto source = std::make_shared<SystemStatusTableView>(std::vector<StatusRow>{{"User", 12.3}, {"Idle", 87.7}}, "tagged");
    table->setDataSource(source);
    table->setDelegate(source);
    table->reloadData();
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_DOUBLE_EQ(source->heightOfRow(*table, 0), 20);
    EXPECT_FALSE(source->shouldSelectRow(*table, 1));
    const auto second = table->viewAt(0, 1, true);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(second->viewWithTag(101))->stringValue(), "87.70%");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(second->viewWithTag(100))->stringValue(), "Idle:");
    // This source numbers its colours from 1 and has no end colour: the second and last row takes
    // number 2, where the rule checked above would give the end colour.
    EXPECT_EQ(second->viewWithTag(102)->layer()->backgroundColor(), UIInfo::nsColor("charts-color-2"));

    SystemStatusCellView cell;
    cell.converToNewView();  // no callback: nothing
    // Starts at -1 because a new cell's module index is 0, so a call that reports 0 can be told
    // from no call.
    int received = -1;
    cell.selectEvent = [&](int module) { received = module; };
    cell.converToNewView();
    EXPECT_EQ(received, 0);
    // The index is read when the event is sent, so a cell given another module reports the new one
    // through the same callback.
    cell.moduleIndex = 6;
    cell.converToNewView();
    EXPECT_EQ(received, 6);
}

}  // namespace
}  // namespace sweepora
