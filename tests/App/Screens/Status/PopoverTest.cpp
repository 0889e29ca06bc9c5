#include <gtest/gtest.h>

#include <QRegion>

#include "App/Screens/Status/Popover/BarGraphs.h"
#include "App/Screens/Status/Popover/StatusDetailMemoryView.h"
#include "App/Screens/Status/Popover/StatusViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/MainMenu.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Status/StatusScreensFixture.h"

namespace sweepora {
namespace {

class PopoverTest : public test::StatusScreensFixture {
protected:
    PopoverTest() {
        popover->contentViewController = controller;
        popover->behavior = platform::Popover::Behavior::transient;
    }
    void open() { popover->show({{0, 0}, {20, 20}}, nullptr, platform::RectEdge::minY); }
    std::vector<std::optional<RefreshTimer>*> timers() {
        return {&controller->cpuTimer, &controller->memoryTimer, &controller->dbTimer, &controller->batteryTimer};
    }
    int runningTimers() {
        int running = 0;
        for (auto* timer : timers()) running += *timer && (*timer)->isValid();
        return running;
    }

    std::shared_ptr<StatusViewController> controller = std::make_shared<StatusViewController>();
    std::shared_ptr<platform::Popover> popover = platform::Popover::make();
};

TEST_F(PopoverTest, TimersAndTheGaugeRunOnlyWhileShown) {
    for (int round = 0; round < 3; ++round) {
        open();
        ASSERT_TRUE(popover->isShown());
        EXPECT_EQ(runningTimers(), 4) << round;
        EXPECT_TRUE(controller->rippleView.lock()->isAnimating());
        popover->close();
        EXPECT_EQ(runningTimers(), 0) << round;
        EXPECT_FALSE(controller->rippleView.lock()->isAnimating());
        EXPECT_EQ(clock->pendingCount(), 0u) << "nothing left to fire while closed";
    }
}

TEST_F(PopoverTest, TheGaugeMakesNoFrameWhileUnseenAndStopsOutOfItsWindow) {
    open();
    const auto gauge = controller->rippleView.lock();
    ASSERT_TRUE(gauge->isAnimating());
    advance(0.05);
    const auto path = gauge->waveShapeLayer()->path();
    gauge->setHidden(true);
    advance(0.5);
    EXPECT_EQ(gauge->waveShapeLayer()->path(), path) << "hidden: no frame";
    gauge->setHidden(false);
    advance(0.05);
    EXPECT_NE(gauge->waveShapeLayer()->path(), path) << "shown again: it moves on";
    gauge->removeFromSuperview();
    EXPECT_FALSE(gauge->isAnimating()) << "out of its window";
    popover->close();
}

TEST_F(PopoverTest, AWaveTickRepaintsOnlyTheGauge) {
    struct Backend {
        Backend() { platform::QtBackend::install(); }
        ~Backend() { platform::QtBackend::uninstall(); }
    } backend;
    open();
    platform::QtBackend::processEvents();
    const auto window = popover->window();
    const auto gauge = controller->rippleView.lock();
    const platform::PaintExtents before = platform::PaintExtents::of(*window);
    platform::RenderInvalidation::take();
    gauge->getCurrentWave();
    const QRegion changed = platform::PaintExtents::of(*window).changedSince(before, platform::RenderInvalidation::take());
    const QRect area = before.extentOf(gauge.get());
    ASSERT_FALSE(area.isEmpty());
    EXPECT_FALSE(changed.isEmpty()) << "the wave moved";
    EXPECT_TRUE(changed.subtracted(area).isEmpty()) << "nothing outside the gauge";
    EXPECT_LT(area.width() * area.height() * 10, window->frame().size.width * window->frame().size.height);
    popover->close();
}

TEST_F(PopoverTest, EachTimerRefreshesItsGraphFromFreshFigures) {
    open();
    const auto cpu = controller->cpuView.lock();
    const auto memory = controller->memoryView.lock();
    const auto power = controller->batteryView.lock();
    ASSERT_TRUE(cpu && memory && power && controller->dbView.lock());
    EXPECT_EQ(memory->shownFigures()->used.value, "4.00 GB");  // MemTotal - MemAvailable
    EXPECT_EQ(memory->shownFigures()->text, "16.0 GB");
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.75) << "charging: the charged share";
    EXPECT_EQ(power->shownFigures()->track.value, "1000 mAh");

    machine.write("proc/stat", "cpu  1060 0 540 8100 0 0 0 0 0 0\n");  // 60 of 200 ticks user
    machine.write("proc/meminfo", "MemTotal: 16777216 kB\nMemAvailable: 4194304 kB\n");
    battery("status", "Discharging");
    battery("charge_now", "1000000");
    advance(2);
    EXPECT_EQ(cpu->shownFigures()->used.value, "30.0%");
    EXPECT_EQ(cpu->shownFigures()->track.value, "70.0%");
    EXPECT_DOUBLE_EQ(memory->shownFigures()->ratio, 0.75);
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.75) << "the battery waits for its 5 s";
    advance(3);
    // Bar and legend show one quantity, the charge held, whether charging or not.
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.25) << "discharging: the charge held";
    EXPECT_EQ(power->shownFigures()->used.value, "1000 mAh");
    EXPECT_EQ(power->shownFigures()->track.value, "3000 mAh");
    advance(2);
    EXPECT_EQ(cpu->shownFigures()->used.value, "30.0%") << "no tick since: the last figure stays";

    for (const auto& graph : {std::static_pointer_cast<GraphView>(cpu), std::static_pointer_cast<GraphView>(memory)})
        EXPECT_EQ(graph->subviews().size(), 8u) << "bar, track and two legend entries, made once";

    const auto before = *cpu->shownFigures();
    controller->startTimer("network");
    EXPECT_EQ(cpu->shownFigures()->used.value, before.used.value);
}

// A graph's title and value are one line of text, so they share a baseline in any language's fonts.
TEST_F(PopoverTest, AGraphsTitleAndValueAreDrawnAsOneLine) {
    open();
    const auto memory = controller->memoryView.lock();
    ASSERT_TRUE(memory && memory->shownFigures());
    platform::RecordingGraphicsContext context;
    platform::GraphicsContext::Scope scope(&context);
    memory->draw(memory->bounds());
    const auto texts = context.records(platform::RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, memory->shownFigures()->title + memory->shownFigures()->text);
}

TEST_F(PopoverTest, BarsAreClampedAndAMachineWithoutBatterySaysSo) {
    EXPECT_DOUBLE_EQ(DiskView::figuresFor(0, 0).ratio, 0) << "capacity 0 gives no share";
    EXPECT_EQ(DiskView::figuresFor(1'500'000, 500'000).used.value, "1.0 MB");
    EXPECT_DOUBLE_EQ(BatteryView::figuresFor(10, 0, "").ratio, 0) << "a zero maximum";
    EXPECT_DOUBLE_EQ(BatteryView::figuresFor(5000, 4000, "").ratio, 1.25) << "the figure as read";
    EXPECT_DOUBLE_EQ(MemoryView::figuresFor(16, 0, 3).ratio, 0) << "no physical memory read";
    EXPECT_EQ(CPUView::figuresFor(0, 4).track.value, "100.0%");

    noBattery();
    open();
    const auto power = controller->batteryView.lock();
    EXPECT_FALSE(BatteryView::batteryIsOpen);
    EXPECT_FALSE(power->shownFigures()->bar);
    EXPECT_TRUE(power->subviews().front()->isHidden());
    EXPECT_FALSE(controller->rippleView.lock()->isAnimating()) << "no battery, no animation";
    battery("type", "Battery");
    advance(5);
    EXPECT_FALSE(power->shownFigures()->bar) << "not looked for again";
}

TEST_F(PopoverTest, TheGaugeRisesWithTheChargeAndKeepsItsLayers) {
    auto gauge = std::make_shared<StatusDetailMemoryView>(platform::Rect{{0, 0}, {120, 100}});
    EXPECT_EQ(gauge->frame().size.width, 100) << "square";
    EXPECT_EQ(gauge->waveHeights, 30);
    gauge->start();
    advance(1);
    EXPECT_DOUBLE_EQ(gauge->waveHeights, 54) << "75 % + 4 - 25";
    EXPECT_EQ(gauge->titleTextField()->stringValue(), "75%");
    const auto layers = gauge->layer()->sublayers().size();
    const auto path = gauge->waveShapeLayer()->path();
    advance(0.05);
    EXPECT_NE(gauge->waveShapeLayer()->path(), path) << "the wave moved";
    advance(2);
    EXPECT_EQ(gauge->layer()->sublayers().size(), layers) << "no layer added by the ticks";
    gauge->stop();
    EXPECT_FALSE(gauge->isAnimating());

    struct Case {
        double charge, level;
        platform::Color wave;
    };
    using platform::Color;
    for (const Case& c : {Case{15.9, 19.9, Color::rgba(239 / 255.0, 130 / 255.0, 127 / 255.0, 1)},
                          Case{16, 20, Color::rgba(253 / 255.0, 225 / 255.0, 200 / 255.0, 0.8)},
                          Case{100, 100, Color::rgba(189 / 255.0, 149 / 255.0, 189 / 255.0, 0.8)}}) {
        EXPECT_DOUBLE_EQ(StatusDetailMemoryView::level(c.charge), c.level);
        EXPECT_EQ(StatusDetailMemoryView::band(c.level).wave, c.wave) << c.charge;
    }
}

// The water is pale in both looks: in Dark the label leaves the page's light text for a dark ink
// while the water stands over it, and takes the text colour back above the water.
TEST_F(PopoverTest, TheGaugesLabelTakesTheInkThatReadsOnWhatIsBehindIt) {
    const std::string kept = UIInfo::colorModel();
    UIInfo::setColorModel("Dark");
    const auto ink = [](const char* key) { return UIInfo::textColor(UIInfo::nsMyUI(key)); };
    ASSERT_NE(ink("status_wave_title_font"), ink("maintanence_battery_title_font"));
    auto gauge = std::make_shared<StatusDetailMemoryView>(platform::Rect{{0, 0}, {100, 100}});
    const auto labelColour = [&] {
        return gauge->titleTextField()->attributedStringValue().runs().front().attributes.foregroundColor;
    };
    // Full: the surface never falls below the middle. Nearly empty: it never reaches it.
    for (const auto& [charge, key] : std::vector<std::pair<const char*, const char*>>{
             {"4000000", "status_wave_title_font"}, {"400000", "maintanence_battery_title_font"}}) {
        battery("charge_now", charge);
        gauge->start();
        advance(1.05);
        EXPECT_EQ(labelColour(), ink(key)) << charge;
        gauge->stop();
    }
    UIInfo::setColorModel(kept);
}

TEST_F(PopoverTest, ShowingTheMainWindowClosesThePopover) {
    open();
    controller->showMainWindow();
    ASSERT_TRUE(RootMainWindowController::rootMainWindowController);
    EXPECT_TRUE(RootMainWindowController::rootMainWindowController->window()->isKeyWindow());
    EXPECT_FALSE(popover->isShown()) << "it lost the focus";
    EXPECT_EQ(runningTimers(), 0);
}

// The application's own popover: outside clicks, as far as the desktop reports them, and the focus
// going elsewhere close it, and its refreshes stop with it.
TEST_F(PopoverTest, TheApplicationsPopoverClosesOnOutsideClicksAndStopsRefreshing) {
    auto delegate = std::make_shared<AppDelegate>("acme", "LumivexPro");
    platform::Application::shared().setMainMenu(MainMenu::make(delegate));
    delegate->applicationDidFinishLaunching();
    const auto content = std::dynamic_pointer_cast<StatusViewController>(delegate->popover->contentViewController);
    ASSERT_NE(content, nullptr);
    const auto running = [&] { return content->cpuTimer && content->cpuTimer->isValid(); };
    delegate->statusItem->button()->performClick();
    ASSERT_TRUE(delegate->popover->isShown());
    EXPECT_TRUE(running());
    platform::Event click;
    click.type = platform::EventType::rightMouseDown;
    platform::Application::shared().deliverGlobalEvent(click);
    EXPECT_FALSE(delegate->popover->isShown());
    EXPECT_FALSE(running());

    delegate->togglePopover();
    EXPECT_TRUE(running());
    platform::Application::shared().setKeyWindow(nullptr);  // another program took the focus
    EXPECT_FALSE(delegate->popover->isShown());
    EXPECT_FALSE(running());
}

}  // namespace
}  // namespace sweepora
