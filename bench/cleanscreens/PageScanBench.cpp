// A System Junk scan of the wide part of one seeded tree (about a quarter of its files, each an item), started from the category-list scan page (its flow, reports
// and redraws on the view layer's model, no display) and from the scanner alone. Each reports the
// main thread's longest stall: the longest a 2 ms heartbeat on the main queue had to wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Service/Junk/SystemJunkService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "bench/mainqueue/MainQueueStall.h"
#include "bench/support/BenchWindow.h"
#include "bench/scan/TreeGenerator.h"

namespace {

using namespace std::chrono;
using namespace sweepora;

std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

const std::string& treeRoot() {
    static const std::string root = [] {
        const std::string root = setting("SWEEPORA_BENCH_TREE", "/tmp/sweepora-bench-scan/tree");
        std::filesystem::create_directories(std::filesystem::path(root).parent_path());
        bench::ensureTree(root, {std::stoll(setting("SWEEPORA_BENCH_FILES", "200000")),
                                 std::stoll(setting("SWEEPORA_BENCH_FOLDERS", "20000")), 1});
        platform::Bundle::setMainBundlePath(BENCH_BUNDLE);
        return root;
    }();
    return root;
}

FeatureInfo featureOverTree(int64_t finder) {
    FeatureInfo feature;
    feature.finder = finder;
    feature.title = "System Junk";
    CategoryInfo category;
    category.title = "Log Files";
    feature.categoryInfo.push_back(category);
    // The wide part's folders, whose every file is an item: a report and a result node per file.
    CategoryURL where;
    for (const auto& folder : std::filesystem::directory_iterator(treeRoot() + "/wide"))
        if (folder.is_directory()) where.url.push_back({1, platform::URL::fileURLWithPath(folder.path().string() + "/"), "Folder"});
    feature.categoryURL.push_back(where);
    return feature;
}

using bench::BenchWindow;

using Stall = bench::MainQueueStall;

// System Junk: the scanner is chosen by the feature number.
constexpr int64_t systemJunk = 0;

void BM_ScannerAlone(benchmark::State& state) {
    const auto feature = featureOverTree(systemJunk);
    Stall stall;
    int64_t found = 0;
    for (auto _ : state) {
        bool done = false;
        SystemJunkService::scanSystemJunk(
            feature, "pro", [](const std::string&, int64_t) {}, [](float) {}, [](int64_t, int64_t) {},
            [&](const ScanResults& results) {
                for (const auto& [index, entry] : results) found = static_cast<int64_t>(entry.first.size());
                done = true;
            },
            platform::DispatchQueue::concurrent("scanDispatch"));
        stall.runUntil([&] { return done; });
    }
    state.counters["items"] = static_cast<double>(found);
    state.counters["stall_ms"] = stall.longest.count();
}

void BM_ThroughScanPage(benchmark::State& state) {
    auto window = std::make_shared<BenchWindow>();
    window->feature = featureOverTree(systemJunk);
    window->module->version = "pro";
    auto page = std::make_shared<ScanViewController>();
    page->setWindowDelegate(window);
    page->view();
    page->viewWillAppear();
    Stall stall;
    for (auto _ : state) {
        if (page->flow().look() == ScanFlow::Look::finished)
            page->flow().rescanAction();
        else
            page->flow().scanAction();
        // The ring is full once the results are in the window: a test as cheap as the other one's.
        stall.runUntil([&] { return page->flow().ringFraction() == 1.0f; });
    }
    state.counters["items"] = static_cast<double>(window->feature->categoryInfo[0].details.size());
    state.counters["stall_ms"] = stall.longest.count();
}

}  // namespace

BENCHMARK(BM_ScannerAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ThroughScanPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
