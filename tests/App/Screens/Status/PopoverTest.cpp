/*
 * Opens the status popover on a fixture machine and checks what its graphs, gauge and timers do.
 * Figures go in as files through machine.write() and battery(), advance() moves a manual clock
 * that fires the refresh timers, and results are read back from shownFigures(), the gauge's layers
 * or a recording graphics context. With the popover open, its timers fire only as that clock is
 * moved, so a test writes the new files first and advances afterwards. Some tests leave the
 * popover closed and call a view or its static figuresFor() directly.
 */
#include <gtest/gtest.h>

#include <QRegion>
#include <cmath>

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
#include "Platform/AppKit/Image.h"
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
    // Transient behaviour is what makes the popover close when the focus goes elsewhere, which the
    // test with the main window depends on. Both members have their initializers run before this
    // body, so they can be used here.
    PopoverTest() {
        popover->contentViewController = controller;
        popover->behavior = platform::Popover::Behavior::transient;
    }
    void open() { popover->show({{0, 0}, {20, 20}}, nullptr, platform::RectEdge::minY); }
    // Pointers to the controller's own optionals, not copies, so each call sees the timers as they
    // are at that moment.
    std::vector<std::optional<RefreshTimer>*> timers() {
        return {&controller->cpuTimer, &controller->memoryTimer, &controller->dbTimer, &controller->batteryTimer};
    }
    // An empty optional and an invalidated timer both count as stopped; a running one adds 1, so
    // the result lies between 0 and 4.
    int runningTimers() {
        int running = 0;
        for (auto* timer : timers()) running += *timer && (*timer)->isValid();
        return running;
    }

    std::shared_ptr<StatusViewController> controller = std::make_shared<StatusViewController>();
    std::shared_ptr<platform::Popover> popover = platform::Popover::make();
};

TEST_F(PopoverTest, TimersAndTheGaugeRunOnlyWhileShown) {
    // Three rounds, because closing must leave the controller fit to be shown again. The count of
    // 4 only covers the timers the controller holds; the clock's pending count of 0 after each
    // close also rules out one left behind by an earlier round.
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
    // The gauge needs a moment of clock time to draw a wave, so that there is a path to compare
    // with.
    advance(0.05);
    const auto path = gauge->waveShapeLayer()->path();
    // Hiding only holds back the frames: the path must stay the same through half a second, and
    // showing the gauge again must be enough to move it without another start(). Leaving the
    // window is different, as it ends the animation itself.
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
    // Ties the Qt backend to the scope, so it is uninstalled even when an ASSERT leaves the test
    // early. It is declared first and so outlives the window and gauge pointers below.
    struct Backend {
        Backend() { platform::QtBackend::install(); }
        ~Backend() { platform::QtBackend::uninstall(); }
    } backend;
    open();
    // Lets Qt finish the work of showing the window, so that it does not count as part of the
    // wave's change.
    platform::QtBackend::processEvents();
    const auto window = popover->window();
    const auto gauge = controller->rippleView.lock();
    const platform::PaintExtents before = platform::PaintExtents::of(*window);
    // Empties the invalidations collected so far; those taken after the wave step are then the
    // step's own.
    platform::RenderInvalidation::take();
    // One wave step is made by a direct call instead of by moving the clock, which could fire the
    // graphs' timers as well and repaint more than the gauge.
    gauge->getCurrentWave();
    const QRegion changed = platform::PaintExtents::of(*window).changedSince(before, platform::RenderInvalidation::take());
    const QRect area = before.extentOf(gauge.get());
    ASSERT_FALSE(area.isEmpty());
    EXPECT_FALSE(changed.isEmpty()) << "the wave moved";
    EXPECT_TRUE(changed.subtracted(area).isEmpty()) << "nothing outside the gauge";
    // The gauge must cover less than a tenth of the window, or confining the repaint to it would
    // prove little.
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
    // 3000000 of 4000000 is held, so the ratio is 0.75 and the track shows the 1000 mAh still to
    // be charged.
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.75) << "charging: the charged share";
    EXPECT_EQ(power->shownFigures()->track.value, "1000 mAh");

    // Against the fixture's first reading (1000 user, 500 system, 8000 idle) this adds 60 + 40 +
    // 100 = 200 ticks. The used share is user time alone, 60 / 200 = 30 %; the 40 system ticks
    // fall into the 70 % track.
    machine.write("proc/stat", "cpu  1060 0 540 8100 0 0 0 0 0 0\n");  // 60 of 200 ticks user
    // 16777216 - 4194304 = 12582912 kB in use, which is 0.75 of the total.
    machine.write("proc/meminfo", "MemTotal: 16777216 kB\nMemAvailable: 4194304 kB\n");
    battery("status", "Discharging");
    battery("charge_now", "1000000");
    // Two seconds are enough for the CPU and memory timers but not for the battery's, so the
    // battery files written above must not show yet.
    advance(2);
    EXPECT_EQ(cpu->shownFigures()->used.value, "30.0%");
    EXPECT_EQ(cpu->shownFigures()->track.value, "70.0%");
    EXPECT_DOUBLE_EQ(memory->shownFigures()->ratio, 0.75);
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.75) << "the battery waits for its 5 s";
    // Five seconds in total now, so the battery is read again: 1000000 of 4000000 gives 0.25.
    advance(3);
    // Bar and legend show one quantity, the charge held, whether charging or not.
    EXPECT_DOUBLE_EQ(power->shownFigures()->ratio, 0.25) << "discharging: the charge held";
    EXPECT_EQ(power->shownFigures()->used.value, "1000 mAh");
    EXPECT_EQ(power->shownFigures()->track.value, "3000 mAh");
    // The CPU timer reads the same counters again, so the difference in ticks is zero and there is
    // nothing to divide by; the previous share has to stand.
    advance(2);
    EXPECT_EQ(cpu->shownFigures()->used.value, "30.0%") << "no tick since: the last figure stays";

    for (const auto& graph : {std::static_pointer_cast<GraphView>(cpu), std::static_pointer_cast<GraphView>(memory)})
        EXPECT_EQ(graph->subviews().size(), 8u) << "bar, track and two legend entries, made once";

    // A copy of the figures, so that a later refresh cannot change what is compared.
    const auto before = *cpu->shownFigures();
    // A name that belongs to none of the graphs must leave the CPU figure as it was.
    controller->startTimer("network");
    EXPECT_EQ(cpu->shownFigures()->used.value, before.used.value);
}

// A graph's title and value are one line of text, so they share a baseline in any language's fonts.
TEST_F(PopoverTest, AGraphsTitleAndValueAreDrawnAsOneLine) {
    open();
    const auto memory = controller->memoryView.lock();
    ASSERT_TRUE(memory && memory->shownFigures());
    platform::RecordingGraphicsContext context;
    // Makes the recorder the current context for as long as the scope lives; draw() is given no
    // context and finds it there.
    platform::GraphicsContext::Scope scope(&context);
    memory->draw(memory->bounds());
    const auto texts = context.records(platform::RecordingGraphicsContext::Kind::drawText);
    // One record for both parts is the point: two separate drawText calls could each choose a
    // baseline.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, memory->shownFigures()->title + memory->shownFigures()->text);
}

// The bar-chart toolkit lays a segmented bar right of its category column and spreads legend
// entries under it; without a context nothing is painted, yet the segments still advance.
TEST_F(PopoverTest, TheBarChartToolkitPaintsSegmentsAndLegendsWhereTheyBelong) {
    using Kind = platform::RecordingGraphicsContext::Kind;
    using platform::Rect;
    const auto shared = std::make_shared<MemoryView>(Rect{{0, 0}, {826, 400}});
    MemoryView& graph = *shared;
    // The argument lowers the bar: with 20 it stands at y 220, with 0, as used further down, at y
    // 240. The 400 wide bar starts at 386 and leaves 40 free on the right of the 826 wide view.
    EXPECT_EQ(graph.barChartRectangle(20), (Rect{{386, 220}, {400, 120}}));
    EXPECT_EQ(graph.barChartLegendRectangle(20), (Rect{{386, 60}, {400, 120}}));

    platform::RecordingGraphicsContext context;
    platform::GraphicsContext::Scope scope(&context);
    const GraphView::Colors colors{platform::Color::black(), platform::Color::white()};
    const Rect bar = graph.barChartRectangle(0);
    // Starts with no width at the bar's left edge. drawClipRect() takes it by reference and moves
    // it on, so the calls must come in the order of the segments: 0.25 of 400 covers 386 to 486,
    // then 0.755 covers 302 more, up to 788.
    Rect segment{bar.origin, {0, bar.height()}};
    graph.drawClipRect(&context, bar, segment, 0.25, colors);
    graph.drawClipRect(&context, bar, segment, 0.755, colors);
    const auto clips = context.records(Kind::clip);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].rect, (Rect{{386, 240}, {100, 120}}));
    EXPECT_EQ(clips[1].rect, (Rect{{486, 240}, {302, 120}})) << "rounded down, from where the last one ended";
    EXPECT_EQ(segment.minX(), 788);
    const auto fills = context.records(Kind::fillPath);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, colors.fillColor) << "each segment paints the whole rounded bar, clipped";
    EXPECT_EQ(context.records(Kind::strokePath).front().color, colors.strokeColor);

    // Drops the records of the bar, so the counts and indexes below concern the legend alone.
    context.clear();
    for (int index = 0; index < 3; ++index)
        graph.drawLegendInfo(&context, bar, index, "Used", "4 GB", 3, colors);
    const auto marks = context.records(Kind::fillPath);
    ASSERT_EQ(marks.size(), 3u);
    const auto texts = context.records(Kind::drawText);
    ASSERT_EQ(texts.size(), 6u);
    for (int index = 0; index < 3; ++index) {
        // The 400 wide bar is split into three columns of 133.33, and their starts are rounded
        // down: 386, 519 and 652.
        const double x = 386 + std::floor(index * 400.0 / 3);
        EXPECT_EQ(marks[index].path->controlPointBounds(), (Rect{{x, 200}, {8, 8}})) << index;
        // Each entry draws its name first and its value second, so entry 1 owns texts 2 and 3.
        const auto& name = texts[2 * index];
        const auto& value = texts[2 * index + 1];
        EXPECT_EQ(name.text, "Used");
        EXPECT_EQ(name.rect.minX(), x + 13);
        EXPECT_DOUBLE_EQ(name.rect.width(), 400.0 / 3 - 18);
        EXPECT_EQ(value.text, "4 GB");
        // The y axis points up, so the smaller minY is the lower line.
        EXPECT_LT(value.rect.minY(), name.rect.minY()) << "the value stands under the name";
    }

    const std::size_t views = graph.subviews().size();
    // This variant marks its entry with a subview instead of a painted path, hence the check on
    // the subview count. Entry 1 of 2 starts half a bar along, at 386 + 200 = 586.
    graph.drawGradLegendInfo(&context, bar, 1, "Free", "2 GB", 2, colors, "dashboard_graphic_memory_use_bg_gradual");
    ASSERT_EQ(graph.subviews().size(), views + 1);
    EXPECT_EQ(graph.subviews().back()->frame(), (Rect{{586, 200}, {8, 8}}));

    context.clear();
    const auto image = platform::Image::withDrawing({60, 60}, [](platform::GraphicsContext&, Rect) {});
    graph.drawCategoryInfo(&context, 10, *image, "Disk");
    ASSERT_EQ(context.records(Kind::drawImage).size(), 1u);
    // The 60 high image ends 10 below the top of the 400 high view: 400 - 10 - 60 = 330. The name
    // takes the 20 beneath it.
    EXPECT_EQ(context.records(Kind::drawImage)[0].rect, (Rect{{40, 330}, {60, 60}}));
    EXPECT_EQ(context.records(Kind::drawText)[0].rect, (Rect{{40, 310}, {60, 20}}));

    context.clear();
    // The recorder is still the current context, so an empty record shows that a null context is
    // not replaced by the current one. The segment moves on all the same, by 0.1 of 400, from 788
    // to 828.
    graph.drawClipRect(nullptr, bar, segment, 0.1, colors);
    graph.drawRoundedRect(bar, nullptr, 4, colors.strokeColor, colors.fillColor);
    EXPECT_TRUE(context.records().empty());
    EXPECT_EQ(segment.minX(), 828);
}

TEST_F(PopoverTest, BarsAreClampedAndAMachineWithoutBatterySaysSo) {
    EXPECT_DOUBLE_EQ(DiskView::figuresFor(0, 0).ratio, 0) << "capacity 0 gives no share";
    // The arguments are capacity and free space, so 1000000 bytes are used. Disks count in decimal
    // units, while the 4194304 kB of memory shown as 4.00 GB elsewhere are counted in binary ones.
    EXPECT_EQ(DiskView::figuresFor(1'500'000, 500'000).used.value, "1.0 MB");
    EXPECT_DOUBLE_EQ(BatteryView::figuresFor(10, 0, "").ratio, 0) << "a zero maximum";
    EXPECT_DOUBLE_EQ(BatteryView::figuresFor(5000, 4000, "").ratio, 1.25) << "the figure as read";
    EXPECT_DOUBLE_EQ(MemoryView::figuresFor(16, 0, 3).ratio, 0) << "no physical memory read";
    EXPECT_EQ(CPUView::figuresFor(0, 4).track.value, "100.0%");

    // The battery has to go before the popover opens: the fixture sets batteryIsOpen to true, and
    // opening is what turns it to false here.
    noBattery();
    open();
    const auto power = controller->batteryView.lock();
    EXPECT_FALSE(BatteryView::batteryIsOpen);
    EXPECT_FALSE(power->shownFigures()->bar);
    EXPECT_TRUE(power->subviews().front()->isHidden());
    EXPECT_FALSE(controller->rippleView.lock()->isAnimating()) << "no battery, no animation";
    // The battery comes back while the popover is open, and the 5 s of its refresh pass; the graph
    // must still show no bar.
    battery("type", "Battery");
    advance(5);
    EXPECT_FALSE(power->shownFigures()->bar) << "not looked for again";
}

TEST_F(PopoverTest, TheGaugeRisesWithTheChargeAndKeepsItsLayers) {
    auto gauge = std::make_shared<StatusDetailMemoryView>(platform::Rect{{0, 0}, {120, 100}});
    EXPECT_EQ(gauge->frame().size.width, 100) << "square";
    EXPECT_EQ(gauge->waveHeights, 30);
    // Started by hand, the gauge animates without being in a window.
    gauge->start();
    advance(1);
    // The level for 75 % is 79, and the surface stands 25 below it, at 54, having risen from its
    // starting height of 30.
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
    // The level is the charge plus 4, limited to 100, so a full battery gives 100 and not 104. The
    // first two cases sit on either side of a band's edge: 19.9 is still in the lowest band, 20
    // already in the next.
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
    // The colour model is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    const std::string kept = UIInfo::colorModel();
    UIInfo::setColorModel("Dark");
    const auto ink = [](const char* key) { return UIInfo::textColor(UIInfo::nsMyUI(key)); };
    // If both inks were the same colour, the comparisons below would pass whichever one the label
    // took.
    ASSERT_NE(ink("status_wave_title_font"), ink("maintanence_battery_title_font"));
    auto gauge = std::make_shared<StatusDetailMemoryView>(platform::Rect{{0, 0}, {100, 100}});
    const auto labelColour = [&] {
        return gauge->titleTextField()->attributedStringValue().runs().front().attributes.foregroundColor;
    };
    // Full: the surface never falls below the middle. Nearly empty: it never reaches it.
    for (const auto& [charge, key] : std::vector<std::pair<const char*, const char*>>{
             {"4000000", "status_wave_title_font"}, {"400000", "maintanence_battery_title_font"}}) {
        // 4000000 is a full charge and 400000 is 10 % of it. The file is written before start(),
        // and a little over a second gives the surface time to reach its height.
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
    // The main window becomes the key window, and a transient popover closes when it loses that
    // place; nothing here calls close().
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
    // The CPU timer alone is taken as the sign that the content is refreshing.
    const auto running = [&] { return content->cpuTimer && content->cpuTimer->isValid(); };
    delegate->statusItem->button()->performClick();
    ASSERT_TRUE(delegate->popover->isShown());
    EXPECT_TRUE(running());
    platform::Event click;
    click.type = platform::EventType::rightMouseDown;
    // A global event stands for a click outside the application's windows, and the right button
    // must close the popover too.
    platform::Application::shared().deliverGlobalEvent(click);
    EXPECT_FALSE(delegate->popover->isShown());
    EXPECT_FALSE(running());

    // Opens it a second time on the same content controller, so that losing the focus is tested
    // apart from the click.
    delegate->togglePopover();
    EXPECT_TRUE(running());
    platform::Application::shared().setKeyWindow(nullptr);  // another program took the focus
    EXPECT_FALSE(delegate->popover->isShown());
    EXPECT_FALSE(running());
}

}  // namespace
}  // namespace sweepora
