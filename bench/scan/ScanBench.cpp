// The walker, the enumerator under it, the folder-size measurement and MD5 on one seeded tree.
// SWEEPORA_BENCH_TREE moves the tree (default /tmp/sweepora-bench-scan/tree); SWEEPORA_BENCH_FILES
// and SWEEPORA_BENCH_FOLDERS change its shape. The first run builds it; later runs reuse it.
#include "App/Service/Scan/FileHash.h"
#include "bench/scan/TreeGenerator.h"
#include "bench/scan/Walks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A variable set to an empty string counts as unset and gives the fallback.
std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

const std::string& treeRoot() {
    // Initialised once per process, by the first benchmark that asks, so all the walks measure the
    // same tree and the settings are read a single time.
    static const std::string root = [] {
        const std::string root = setting("SWEEPORA_BENCH_TREE", "/tmp/sweepora-bench-scan/tree");
        std::filesystem::create_directories(std::filesystem::path(root).parent_path());
        bench::TreeShape shape{std::stoll(setting("SWEEPORA_BENCH_FILES", "200000")),
                               std::stoll(setting("SWEEPORA_BENCH_FOLDERS", "20000")), 1};
        bench::ensureTree(root, shape);
        return root;
    }();
    return root;
}

template <typename Measure>
void runOnTree(benchmark::State& state, Measure measure) {
    // Fetched before the timed loop, so building the tree on a first run is not measured.
    const std::string& root = treeRoot();
    std::int64_t items = 0;
    for (auto _ : state) {
        auto result = measure(root);
        benchmark::DoNotOptimize(result);
        // Decided at compile time, because a measurement that returns a plain number has no
        // `items` or `bytes` member to read.
        if constexpr (std::is_same_v<decltype(result), bench::WalkTotals>) {
            // Overwritten on each iteration, not summed: the counters describe one walk of the
            // tree.
            items = result.items;
            state.counters["bytes"] = static_cast<double>(result.bytes);
        } else {
            state.counters["bytes"] = static_cast<double>(result);
        }
    }
    // `items` stays 0 for a plain byte count, which then gets no rate. The flag multiplies by the
    // iterations before dividing by the time: 200000 items over 10 iterations in 2 s give 1000000
    // items/s.
    if (items)
        state.counters["items/s"] =
            benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Enumerator(benchmark::State& state) {
    runOnTree(state, [](const std::string& root) { return bench::walkWithEnumerator(root); });
}
void BM_FolderServicesWalk(benchmark::State& state) {
    runOnTree(state, [](const std::string& root) { return bench::walkWithFolderServices(root); });
}
void BM_FolderServicesWalkDescribed(benchmark::State& state) {
    runOnTree(state, [](const std::string& root) { return bench::walkWithFolderServices(root, false, true); });
}
void BM_GetFolderSize(benchmark::State& state) { runOnTree(state, bench::folderSize); }

// A file of pseudo-random bytes (so no layer can shortcut zeros), written once.
std::string md5File(std::int64_t bytes) {
    const std::string path = setting("SWEEPORA_BENCH_MD5_FILE", "/tmp/sweepora-bench-scan/md5-256MiB.bin");
    std::error_code error;
    // On a missing file file_size returns the largest uintmax_t, which does not match, so the file
    // is written. One cut short by an interrupted run has another size and is written again.
    if (std::filesystem::file_size(path, error) == static_cast<std::uintmax_t>(bytes)) return path;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // 131072 words of 8 bytes make 1 MiB per block. Only whole blocks are written, so `bytes` must
    // be a multiple of 1 MiB for the size check above to match on the next run.
    std::vector<std::uint64_t> block(1 << 17);
    // The start value must not be zero, since shifts and xors would then yield only zeros. Being
    // fixed, it gives the same contents every time, and `x` carries over from block to block.
    std::uint64_t x = 88172645463325252ull;
    for (std::int64_t written = 0; written < bytes; written += static_cast<std::int64_t>(block.size() * 8)) {
        for (auto& word : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            word = x;
        }
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
    return path;
}

void BM_Md5(benchmark::State& state) {
    // 256 << 20 is 268435456 bytes, or 256 writes of the block in md5File.
    const std::int64_t bytes = std::int64_t{256} << 20;
    const std::string path = md5File(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(sweepora::FileHash::md5HashOfFileAtPath(path));
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace

// Wall-clock time is used for these benchmarks, so time spent waiting for the disk counts, which
// CPU time would leave out.
BENCHMARK(BM_Enumerator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FolderServicesWalk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FolderServicesWalkDescribed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetFolderSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
