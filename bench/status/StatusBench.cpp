// One dashboard refresh (every source read once, the charts rebuilt) and one popover frame (a wave
// tick and the popover window painted, whole or only where the tick changed it), headless on the
// offscreen platform with this machine's figures.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "App/Screens/Status/Dashboard/BottomStatusMainViewController.h"
#include "App/Screens/Status/Popover/StatusDetailMemoryView.h"
#include "App/Screens/Status/Popover/StatusViewController.h"
#include "App/Service/Status/Battery.h"
#include "App/Service/Status/System.h"
#include "App/Service/Status/SystemStatusService.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/Window.h"
#include "bench/status/StatusBenchSupport.h"

namespace {

using namespace sweepora;

void BM_StatusSourcesRead(benchmark::State& state) {
    // One object serves all iterations and is built before timing starts, so only the reads are
    // measured.
    System system;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SystemStatusService::getCPUInfo(system));
        benchmark::DoNotOptimize(SystemStatusService::getMemoryInfo());
        benchmark::DoNotOptimize(SystemStatusService::getDiskInfo());
        // Opened anew in each iteration, so opening is part of the measured time. Where it fails,
        // as it may on a machine without a battery, only the attempt is counted, and such results
        // should not be compared with those from a machine that has one.
        Battery battery;
        if (battery.open() == Battery::kIOReturnSuccess) {
            benchmark::DoNotOptimize(battery.charge());
            benchmark::DoNotOptimize(battery.timeRemainingFormatted());
        }
    }
}
BENCHMARK(BM_StatusSourcesRead)->Unit(benchmark::kMicrosecond);

// Shows the main window on the first call and hands out the same page afterwards. Each caller asks
// for it before its loop, so that start-up is not timed. The dashboard benchmarks therefore share
// one page and find it as the previous one left it.
std::shared_ptr<BottomStatusMainViewController> dashboard() {
    static const auto page = [] {
        RootMainWindowController::showMainWindow();
        // at(0) throws when there are no tabs, and the cast gives null when the first tab is
        // another kind of page.
        return std::dynamic_pointer_cast<BottomStatusMainViewController>(
            RootMainViewController::bottomTabViewController->children().at(0));
    }();
    return page;
}

void BM_DashboardRefresh(benchmark::State& state) {
    const auto page = dashboard();
    for (auto _ : state) {
        page->setCPU();
        page->setMemory();
        page->setDisk();
        page->setBattery();
    }
}
BENCHMARK(BM_DashboardRefresh)->Unit(benchmark::kMicrosecond);

// Draws the whole window each time with no refresh in between, which gives a figure to hold
// against the partial repaint further down.
void BM_DashboardPaint(benchmark::State& state) {
    const auto window = dashboard()->view()->window();
    for (auto _ : state) benchmark::DoNotOptimize(platform::Renderer::renderWindow(*window));
}
BENCHMARK(BM_DashboardPaint)->Unit(benchmark::kMillisecond);

void BM_PopoverFrame(benchmark::State& state) {
    auto controller = std::make_shared<StatusViewController>();
    auto popover = platform::Popover::make();
    popover->contentViewController = controller;
    // Shown once before the loop, so opening the popover is not part of a frame's time.
    popover->show({{400, 700}, {20, 20}}, nullptr, platform::RectEdge::minY);
    // Locked once and held, so the loop measures the tick and the painting without a lookup.
    const auto gauge = controller->rippleView.lock();
    for (auto _ : state) {
        gauge->getCurrentWave();
        benchmark::DoNotOptimize(platform::Renderer::renderWindow(*popover->window()));
    }
    popover->close();
}
BENCHMARK(BM_PopoverFrame)->Unit(benchmark::kMillisecond);

// Repaints, as the application does, only where the last change put or took something.
class Repainter {
public:
    // The full picture and the extents are taken from the same state of the window, and together
    // they are the starting point for the first comparison. The members are initialised in the
    // order they are declared.
    explicit Repainter(platform::Window& window)
        : window_(window), shown_(platform::Renderer::renderWindow(window)), before_(platform::PaintExtents::of(window)) {
        // Marks left from setting up are thrown away, as the picture already shows those changes.
        // Kept, they would enlarge the first repaint.
        platform::RenderInvalidation::take();
    }
    // Takes the marks since the last call, works out the new extents from the old ones and those
    // marks, and paints only the region that differs. The rest of the kept picture stands, so each
    // call relies on the one before having brought it up to date.
    void repaintChanged() {
        const auto marks = platform::RenderInvalidation::take();
        platform::PaintExtents now = platform::PaintExtents::of(window_, before_, marks);
        const QRegion changed = now.changedSince(before_, marks);
        QPainter painter(&shown_);
        platform::Renderer::paintWindow(painter, window_, platform::Renderer::Moment::now, &changed, &now);
        // Replaced only after the comparison and the painting, because the region is the
        // difference between the old extents and the new.
        before_ = std::move(now);
    }

private:
    // Held by reference, so the window has to outlive any further repaint.
    platform::Window& window_;
    QImage shown_;
    platform::PaintExtents before_;
};

// The page's four refreshes and the repaint of what they changed.
void BM_DashboardRefreshRepainted(benchmark::State& state) {
    const auto page = dashboard();
    // Built before the loop, so its first full rendering is not timed.
    Repainter repainter(*page->view()->window());
    for (auto _ : state) {
        page->setCPU();
        page->setMemory();
        page->setDisk();
        page->setBattery();
        // One repaint covers all four refreshes, so their changes are merged into a single region.
        repainter.repaintChanged();
    }
}
BENCHMARK(BM_DashboardRefreshRepainted)->Unit(benchmark::kMillisecond);

// A wave tick and the repaint of what it changed: one frame as the application draws it.
void BM_PopoverFrameRepainted(benchmark::State& state) {
    auto controller = std::make_shared<StatusViewController>();
    auto popover = platform::Popover::make();
    popover->contentViewController = controller;
    popover->show({{400, 700}, {20, 20}}, nullptr, platform::RectEdge::minY);
    const auto gauge = controller->rippleView.lock();
    // Created after show(), so the kept picture starts with the popover's window already on screen
    // and the loop pays only for what a tick changes.
    Repainter repainter(*popover->window());
    for (auto _ : state) {
        gauge->getCurrentWave();
        repainter.repaintChanged();
    }
    popover->close();
}
BENCHMARK(BM_PopoverFrameRepainted)->Unit(benchmark::kMillisecond);

// One iteration goes through all four tags on the same controller and paints nothing, so the time
// is the sum of the four calls without any drawing.
void BM_PopoverGraphsRefresh(benchmark::State& state) {
    auto controller = std::make_shared<StatusViewController>();
    auto popover = platform::Popover::make();
    popover->contentViewController = controller;
    popover->show({{400, 700}, {20, 20}}, nullptr, platform::RectEdge::minY);
    for (auto _ : state)
        for (const char* tag : {"cpu", "memory", "disk", "battery"}) controller->startTimer(tag);
    popover->close();
}
BENCHMARK(BM_PopoverGraphsRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

// Takes the place of the library's ready-made main because the headless application has to be
// prepared before a benchmark creates windows. Initialize takes the library's own flags out of the
// arguments, so it comes before the run.
int main(int argc, char** argv) {
    bench::prepareHeadlessApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
