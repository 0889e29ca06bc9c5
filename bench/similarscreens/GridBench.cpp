// The similar pictures' result screen with one group of 10,000 pictures (the finder bench's picture
// fixture), on the view layer's model with the Qt renderer, no display. Reports the time from the
// screen's appearing to its first painted grid and to the grid's thumbnails all shown, and, while
// the grid is scrolled through from top to bottom one painted step at a time, the main thread's
// longest stall (the longest a 2 ms heartbeat on the main queue had to wait) and the longest step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailCollectionItemDD.h"
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailViewController.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/CollectionView.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "bench/finders/FixtureGenerator.h"
#include "bench/support/BenchWindow.h"

namespace {

using namespace std::chrono;
using namespace sweepora;
namespace fs = std::filesystem;

constexpr int pictures = 10'000;

// The list is made on the first call and kept for the process. setUp() makes that call ahead of
// the timing loops, so generating pictures is not measured.
const std::vector<std::string>& picturePaths() {
    static const std::vector<std::string> paths = [] {
        const char* setting = std::getenv("SWEEPORA_BENCH_PICTURES");
        const std::string root = setting && *setting ? setting : "/tmp/sweepora-bench-grid/pictures";
        std::vector<std::string> found;
        auto list = [&] {
            // Cleared each time because the lister runs again after generating, and the old paths
            // would otherwise stay in the list.
            found.clear();
            if (fs::exists(root))
                for (const auto& entry : fs::directory_iterator(root)) found.push_back(entry.path().string());
        };
        list();
        // A folder with fewer than 10,000 entries is removed whole and generated anew with 2,000
        // bases, including one named by the environment variable. A folder with enough entries is
        // used as it is.
        if (found.size() < static_cast<std::size_t>(pictures)) {
            fs::remove_all(root);
            benchfinders::generatePictures(root, {.bases = pictures / 5, .loners = 0, .seed = 1, .decoys = 0});
            list();
        }
        // Directory order is unspecified. Sorting before the cut makes each run take the same
        // pictures in the same order.
        std::sort(found.begin(), found.end());
        found.resize(std::min(found.size(), static_cast<std::size_t>(pictures)));
        return found;
    }();
    return paths;
}

using bench::BenchWindow;

std::shared_ptr<BenchWindow> oneGroup() {
    auto link = std::make_shared<BenchWindow>();
    FeatureInfo feature;
    feature.finder = 3;
    feature.title = "Similar Photo";
    CategoryInfo group;
    group.title = "scene";
    for (const auto& path : picturePaths()) {
        const auto size = static_cast<int64_t>(fs::file_size(path));
        // The index is the group's size before this picture is added, so it runs from 0 upwards
        // without gaps.
        group.details.push_back(DetailInfo::make({.findex = static_cast<int64_t>(group.details.size()),
                                                  .title = fs::path(path).filename().string(),
                                                  .size = size,
                                                  .url = platform::URL::fileURLWithPath(path)}));
        group.size += size;
    }
    feature.categoryInfo.push_back(std::move(group));
    link->feature = std::move(feature);
    return link;
}

// Runs the main queue until `done`, with a heartbeat that measures how late the main thread runs.
struct Stall {
    // The maximum over all runUntil() calls on this object, not just the last one.
    duration<double, std::milli> longest{0};
    void runUntil(const std::function<bool()>& done, milliseconds limit = minutes(2)) {
        // Each beat receives the time it was due and records how far past it the main thread got
        // to it. A beat due at 2 ms that runs at 30 ms records 28 ms. It then queues the next one,
        // due 2 ms after the present moment, so one delay is not counted again in the following
        // beats.
        auto beat = std::make_shared<std::function<void(steady_clock::time_point)>>();
        auto alive = std::make_shared<bool>(true);
        *beat = [this, beat, alive](steady_clock::time_point due) {
            // A beat may still be queued after runUntil() has finished. The shared flag makes it
            // return before it touches this object or queues another.
            if (!*alive) return;
            longest = std::max(longest, duration<double, std::milli>(steady_clock::now() - due));
            platform::DispatchQueue::main().asyncAfter(2ms, [beat, now = steady_clock::now() + 2ms] { (*beat)(now); });
        };
        (*beat)(steady_clock::now());
        platform::DispatchQueue::pumpMainUntil(done, limit);
        *alive = false;
        // The condition is never true, so this pumps up to its 5 ms limit, which is longer than
        // the 2 ms interval and lets the last queued beat run out.
        platform::DispatchQueue::pumpMainUntil([] { return false; }, 5ms);
    }
};

struct Screen {
    std::shared_ptr<BenchWindow> link = oneGroup();
    std::shared_ptr<platform::Window> window = platform::Window::make({0, 0, 900, 530});
    std::shared_ptr<SimilarDetailViewController> page = std::make_shared<SimilarDetailViewController>();
    std::shared_ptr<SimilarDetailBlockStyleViewController> block;

    Screen() {
        page->setWindowDelegate(link);
        window->setContentViewController(page);
        // The first tab has to be the block style controller. For another type the cast gives
        // null, which appear() and grid() would dereference.
        block =
            std::dynamic_pointer_cast<SimilarDetailBlockStyleViewController>(page->styles->childrenTabView->children()[0]);
    }
    // Kept apart from the constructor so that a benchmark can start its clock after the group and
    // the window have been built.
    void appear() {
        page->viewWillAppear();
        block->viewWillAppear();
    }
    std::shared_ptr<platform::CollectionView> grid() const { return block->collectionView.lock(); }
    // Serves as the condition for runUntil(), so it is evaluated while stalls are being measured.
    // The frame test comes first, and only items in view are asked for their cell. A missing cell,
    // a missing image or an image that is not a bitmap means the wait goes on.
    bool thumbnailsShown() const {
        const auto shown = grid();
        const auto visible = shown->visibleRect();
        for (int i = 0; i < shown->numberOfItems(0); ++i) {
            if (!shown->frameForItem({0, i}).intersects(visible)) continue;
            const auto item = std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(shown->item({0, i}));
            const auto picture = item ? item->imageViews.lock() : nullptr;
            if (!picture || !picture->image() || picture->image()->kind() != platform::Image::Kind::bitmap)
                return false;
        }
        return true;
    }
    void paint() const { benchmark::DoNotOptimize(platform::Renderer::renderWindow(*window)); }
};

void setUp() {
    static const bool ready = [] {
        picturePaths();
        platform::Bundle::setMainBundlePath(BENCH_BUNDLE);
        platform::QtBackend::ensureApplication();
        return true;
    }();
    (void)ready;
}

// The stall is the longest of all iterations, while first_paint_ms and thumbnails_ms are
// overwritten each time and show the last one. The benchmark's own time also includes building the
// screen, which the counters leave out.
void BM_FirstPaintedGrid(benchmark::State& state) {
    setUp();
    duration<double, std::milli> toThumbnails{0};
    Stall stall;
    for (auto _ : state) {
        // Emptied for each iteration, so thumbnails cached by the previous one do not shorten the
        // wait.
        Thumbnails::clear();
        Screen screen;
        const auto start = steady_clock::now();
        screen.appear();
        screen.paint();
        state.counters["first_paint_ms"] = duration<double, std::milli>(steady_clock::now() - start).count();
        stall.runUntil([&] { return screen.thumbnailsShown(); });
        screen.paint();
        // Taken after the second paint, so the figure includes drawing the finished thumbnails.
        toThumbnails = steady_clock::now() - start;
    }
    state.counters["items"] = pictures;
    state.counters["thumbnails_ms"] = toThumbnails.count();
    state.counters["stall_ms"] = stall.longest.count();
}

void BM_ScrollThroughGrid(benchmark::State& state) {
    setUp();
    Screen screen;
    screen.appear();
    const auto clip = std::dynamic_pointer_cast<platform::ClipView>(screen.grid()->superview());
    const double step = 178 * 2;  // two rows of items a step
    duration<double, std::milli> longestStep{0};
    Stall stall;
    int steps = 0;
    for (auto _ : state) {
        // The largest offset at which the view is still filled. With a grid 10,000 high and a view
        // of 500, it is 9,500, and steps of 356 make 27 stops, from 0 to 9,256.
        const double end = screen.grid()->frame().height() - clip->bounds().height();
        for (double y = 0; y <= end; y += step) {
            const auto start = steady_clock::now();
            clip->scrollToPoint({0, y});
            screen.paint();
            longestStep = std::max(longestStep, duration<double, std::milli>(steady_clock::now() - start));
            // The step's time has already been taken, so this turn of the main queue counts
            // towards the stall and the benchmark's total but not towards the longest step.
            stall.runUntil([] { return true; });
            ++steps;
        }
        // Where the scroll stops, the thumbnails in view come in.
        stall.runUntil([&] { return screen.thumbnailsShown(); });
    }
    state.counters["steps"] = steps;
    state.counters["longest_step_ms"] = longestStep.count();
    state.counters["stall_ms"] = stall.longest.count();
    state.counters["cache_MB"] = static_cast<double>(Thumbnails::cachedBytes()) / 1048576.0;
}

}  // namespace

// Real time is used because waiting for thumbnails takes little processor time on this thread.
BENCHMARK(BM_FirstPaintedGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// One pass only: nothing empties the thumbnail cache between iterations, so a second pass could
// find pictures already loaded.
BENCHMARK(BM_ScrollThroughGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
