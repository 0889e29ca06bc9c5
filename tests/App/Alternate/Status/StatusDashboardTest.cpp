/*
 * Checks the status dashboard against a simulated machine whose files the tests rewrite and a
 * clock they move by hand. Showing the page in the container starts its four timers and reads the
 * memory figures at once; advancing the clock lets the timers fire, and the panels and the battery
 * line are then compared. Leaving the tab stops the timers and returning starts them again. The
 * last test checks the legend's data source in a table of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "App/Alternate/Shell/VelmoraHomeViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Status/VelmoraStatusDetailDD.h"
#include "App/Alternate/Status/VelmoraStatusMainViewController.h"
#include "App/Alternate/Status/VelmoraStatusScenes.h"
#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"
#include "tests/App/Screens/Status/StatusMachine.h"

namespace sweepora {
namespace {

using Panel = VelmoraStatusMainViewController::Panel;
using platform::Rect;

// Joins the window fixture with the simulated machine, which supplies `machine`, `clock`,
// `advance` and the battery helpers. AlternateFixture is the first base, so it is built before the
// machine and destroyed after it.
class StatusDashboardTest : public test::AlternateFixture, protected test::StatusMachine {
protected:
    // The dashboard shown in the container's first tab.
    std::shared_ptr<VelmoraStatusMainViewController> shownDashboard() {
        // The page takes tab 0 and shownContainer fills tabs 1 and 2 with plain pages, which gives
        // a test somewhere to switch to.
        auto page = std::make_shared<VelmoraStatusMainViewController>();
        tabs = shownContainer({page});
        return page;
    }
    // Gives null when the row's view is not a StatusCellView. text() turns that into an empty
    // string, so a missing cell fails a comparison instead of being dereferenced.
    static std::shared_ptr<StatusCellView> cell(const Panel& panel, int row) {
        return std::dynamic_pointer_cast<StatusCellView>(panel.tableView->viewAt(0, row, true));
    }
    static std::string text(const Panel& panel, int row, bool percent) {
        const auto shown = cell(panel, row);
        return shown ? (percent ? shown->percentTextField : shown->titleTextField).lock()->stringValue() : "";
    }

    // Kept so that a test can hide and show the dashboard by changing tabs.
    std::shared_ptr<VelmoraMainTabViewController> tabs;
};

TEST_F(StatusDashboardTest, PanelsShowTheFiguresLargestFirstInTheColourOfTheirPlace) {
    const auto page = shownDashboard();
    // Memory as shares of the physical memory: Free 62.5, Active 25, Inactive 12.5; the empty rows go.
    ASSERT_EQ(page->memory.tableView->numberOfRows(), 3);
    EXPECT_EQ(text(page->memory, 0, false), "Free:");
    EXPECT_EQ(text(page->memory, 0, true), "62.50%");
    EXPECT_EQ(text(page->memory, 2, true), "12.50%");
    EXPECT_EQ(page->memory.viewArray.size(), 3u);
    // The colour goes by the row's place after sorting, not by the kind of figure: row 0, here
    // Free, gets charts-color-0.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(page->memory, row)->imageViews.lock()->layer()->backgroundColor(),
                  UIInfo::nsColor("charts-color-" + std::to_string(row)));

    // The CPU's first interval: System 10, User 10, Idle 80, and Nice 0 keeps its row and ring.
    machine.write("proc/stat", "cpu  1100 0 600 8800 0 0 0 0 0 0\n");
    advance(3);
    ASSERT_EQ(page->cpu.tableView->numberOfRows(), 4);
    EXPECT_EQ(text(page->cpu, 0, false), "Idle:");
    EXPECT_EQ(text(page->cpu, 0, true), "80.00%");
    EXPECT_EQ(text(page->cpu, 3, true), "0.00%");
    const auto legend = page->cpu.dd;
    // The stat file is not rewritten, so these three refreshes find counters that have not grown.
    // The legend object and the four rows must survive that.
    for (int tick = 0; tick < 3; ++tick) advance(3);
    EXPECT_EQ(page->cpu.dd, legend);
    // One centre disc and one ring per row, however many refreshes.
    EXPECT_EQ(page->cpu.customView->subviews().size(), 1 + page->cpu.viewArray.size());
    EXPECT_EQ(page->cpu.viewArray.size(), 4u);
}

// A change of language rewords the machine's unknown model and the legends at once.
TEST_F(StatusDashboardTest, ALanguageChangeRewordsTheMachinesNamesAndLegendsAtOnce) {
    const auto page = shownDashboard();
    EXPECT_EQ(page->computerName->stringValue(), "Unknown");
    // No time is advanced after the change, so the new words cannot come from a timer's refresh.
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(page->computerName->stringValue(), "Unbekannt");
    // The colon is added after the translation and is not part of the looked-up key.
    EXPECT_EQ(text(page->memory, 0, false), SwitchLanguageService::getLocalString("Free") + ":");
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(page->computerName->stringValue(), "Unknown");
}

// A larger window keeps the panels and the machine's lines together in its middle, as the other
// pages do.
TEST_F(StatusDashboardTest, TheDashboardStaysInTheMiddleOfALargerWindow) {
    const auto page = shownDashboard();
    // Gives the distance of a view's middle from the middle of the window's content. Passing
    // nullptr converts to window coordinates, so views at different depths can be compared.
    const auto offCentre = [&](const platform::View& view) {
        const Rect shown = view.convertRectTo(view.bounds(), nullptr), content = window->contentView()->bounds();
        return std::pair(shown.midX() - content.midX(), shown.midY() - content.midY());
    };
    const std::vector<const platform::View*> views{page->cpu.bgView.get(), page->disk.customView.get(),
                                                   page->memory.scrollView.get(), page->computerName.get(),
                                                   page->batteryTextField.get()};
    std::vector<std::pair<double, double>> before;
    for (const auto* view : views) before.push_back(offCentre(*view));
    // If the content grows by 400 by 200, its middle moves by 200 and 100. A view that kept its
    // place would change its offset by that much, so an equal offset means it moved along.
    window->setContentSize({window->frame().width() + 400, window->frame().height() + 200});
    for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(offCentre(*views[i]), before[i]) << i;
}

// A live change of the window's look from Dark to Light redraws the ring centres and the legends in
// the light theme at once, as a change of tab would.
TEST_F(StatusDashboardTest, ALiveChangeOfLookRedrawsTheRingCentresAndLegends) {
    // The page has to come out of the window's own storyboards here, so its scenes are registered
    // before the window is built.
    VelmoraStatusScenes::registerAll();
    ASSERT_NE(showMainWindow(), nullptr);
    // Dark is set before the page is opened, so its discs and legends are first drawn dark and the
    // later switch has something to change.
    platform::Appearance::setSystem(platform::Appearance::darkAqua());
    platform::EventSimulator::click(*homePage()->btnDict.at(0));
    drainMain();
    const auto page = std::dynamic_pointer_cast<VelmoraStatusMainViewController>(container()->selectedViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(UIInfo::colorModel(), "Dark");
    platform::Appearance::setSystem(platform::Appearance::aqua());
    drainMain();
    ASSERT_EQ(UIInfo::colorModel(), "Light");
    // Looked up after the switch, so this is the light theme's colour.
    const auto legendColour = UIInfo::textColor(UIInfo::nsMyUI("status_tableview_title_font"));
    for (const Panel* panel : {&page->cpu, &page->memory, &page->disk}) {
        // The disc's colour is the fill of its shape layer, so a plain layer ends the test here.
        const auto centre = std::dynamic_pointer_cast<platform::ShapeLayer>(panel->labelCyles->layer());
        ASSERT_NE(centre, nullptr) << panel->titleKey;
        EXPECT_EQ(centre->fillColor(), UIInfo::nsColor("clean_main_tableview_bg_view_color")) << panel->titleKey;
        // The processor shows no rows before its first interval.
        const auto shown = cell(*panel, 0);
        if (panel == &page->cpu) continue;
        ASSERT_NE(shown, nullptr) << panel->titleKey;
        const auto title = shown->titleTextField.lock()->attributedStringValue();
        // front() needs at least one run, so an empty title stops the test before it is read.
        ASSERT_FALSE(title.runs().empty());
        EXPECT_EQ(title.runs().front().attributes.foregroundColor, legendColour) << panel->titleKey;
    }
}

TEST_F(StatusDashboardTest, TimersRunOnlyWhileTheDashboardIsShown) {
    const auto page = shownDashboard();
    // The list holds pointers to the page's timer fields, so each loop reads the timer that the
    // field holds at that moment.
    for (const auto* timer :
         {&page->refresh.cpuTimer, &page->refresh.memoryTimer, &page->refresh.diskTimer, &page->refresh.batteryTimer})
        EXPECT_TRUE(*timer && (*timer)->isValid());
    // Restyled on a change of look while shown: the timers are replaced, not doubled.
    const auto pending = clock->pendingCount();
    page->restyle();
    EXPECT_EQ(clock->pendingCount(), pending);
    tabs->transtionViewController(0, 1, platform::transitionSlideUp);
    // The fields keep their stopped timers, so validity, not null, tells that they no longer run.
    for (const auto* timer :
         {&page->refresh.cpuTimer, &page->refresh.memoryTimer, &page->refresh.diskTimer, &page->refresh.batteryTimer})
        EXPECT_FALSE((*timer)->isValid());
    // A refresh of the memory panel builds new rings. The first ring's identity thus shows whether
    // one has run, even when the figures are the same.
    const auto ring = page->memory.viewArray.front();
    advance(10);
    EXPECT_EQ(page->memory.viewArray.front(), ring) << "no refresh while hidden";
    tabs->transtionViewController(1, 0, platform::transitionSlideDown);
    EXPECT_NE(page->memory.viewArray.front(), ring) << "a refresh at once on showing";
    EXPECT_TRUE(page->refresh.cpuTimer->isValid());
}

TEST_F(StatusDashboardTest, TheBatteryLineShowsOnlyAKnownCharge) {
    const auto page = shownDashboard();
    EXPECT_FALSE(page->batteryImageView->isHidden());
    EXPECT_EQ(page->batteryImageView->image(), platform::Image::named("Battery-4"));
    // A battery that reports no full capacity has no charge to show.
    battery("charge_full", "0");
    advance(5);
    EXPECT_TRUE(page->batteryImageView->isHidden());
    EXPECT_TRUE(page->batteryTextField->isHidden());
    // The machine still has a battery, so the line is only hidden for now and a later reading can
    // bring it back.
    EXPECT_TRUE(page->showBattery);
    battery("charge_full", "3000000");
    advance(5);
    EXPECT_FALSE(page->batteryTextField->isHidden());
    // Only the full capacity was written, so the step from Battery-4 to Battery-5 comes from the
    // share and not from a new charge.
    EXPECT_EQ(page->batteryImageView->image(), platform::Image::named("Battery-5"));
    // A machine without a battery hides the line for good.
    noBattery();
    advance(5);
    EXPECT_FALSE(page->showBattery);
    // A battery appears again, but the line must not return once showBattery is false.
    battery("type", "Battery");
    advance(5);
    EXPECT_TRUE(page->batteryImageView->isHidden());
}

TEST_F(StatusDashboardTest, LegendRowsShowNameShareAndARoundedSwatch) {
    auto table = platform::TableView::make({0, 0, 230, 150});
    table->addTableColumn(std::make_shared<platform::TableColumn>("legend", 230));
    // The factory is registered before reloadData, because the table makes its cells by the
    // identifier that the legend is given below.
    table->registerViewFactory("StatusCellView", [] { return StatusCellView::prototype(230); });
    // The legend keeps the rows in the order given and does not sort them. Shares are rounded to
    // two places and not capped at 100: 123.456 becomes "123.46%".
    auto legend = std::make_shared<VelmoraStatusDetailDD>(
        std::vector<StatusRow>{{"iOS Backup", 7.5}, {"Free", 0}, {"Wired", 123.456}}, "StatusCellView");
    table->setDataSource(legend);
    table->setDelegate(legend);
    table->reloadData();
    const std::vector<std::pair<std::string, std::string>> shown{
        {"iOS Backup:", "7.50%"}, {"Free:", "0.00%"}, {"Wired:", "123.46%"}};
    for (int row = 0; row < 3; ++row) {
        const auto view = std::dynamic_pointer_cast<StatusCellView>(table->viewAt(0, row, true));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->titleTextField.lock()->stringValue(), shown[static_cast<std::size_t>(row)].first);
        EXPECT_EQ(view->percentTextField.lock()->stringValue(), shown[static_cast<std::size_t>(row)].second);
        EXPECT_EQ(view->imageViews.lock()->layer()->cornerRadius(), 4.0);
        EXPECT_FALSE(legend->shouldSelectRow(*table, row));
        EXPECT_DOUBLE_EQ(legend->heightOfRow(*table, row), 24.0);
    }
}

}  // namespace
}  // namespace sweepora
