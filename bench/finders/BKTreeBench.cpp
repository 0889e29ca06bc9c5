// BK-tree queries against a scan of every hash: time per query and distance computations per query.
#include <benchmark/benchmark.h>

#include <random>

#include "App/Service/Finders/BKTreeService.h"

using sweepora::BKTreeService;

namespace {

// The fixed seed gives both benchmarks the same hashes for a given `count`. Their bits are
// independent, so two of them differ in about 32 of the 64 places, and a query with a threshold of
// 3 to 10 seldom matches anything but its own term.
std::vector<BKTreeService::Term> hashes(std::size_t count) {
    std::mt19937_64 random(7);
    std::vector<BKTreeService::Term> all(count, BKTreeService::Term(64));
    for (auto& hash : all)
        for (auto& bit : hash) bit = static_cast<int>(random() & 1);
    return all;
}

void TreeQuery(benchmark::State& state) {
    const auto all = hashes(static_cast<std::size_t>(state.range(0)));
    const int threshold = static_cast<int>(state.range(1));
    BKTreeService tree;
    for (std::size_t i = 0; i < all.size(); ++i) tree.put(all[i], std::to_string(i));
    std::size_t visited = 0, queries = 0;
    for (auto _ : state) {
        std::set<std::string> found;
        // Adds what the query returns to a running total, which is divided by the number of
        // queries below; the term is taken from the stored ones in turn.
        visited += tree.root->query(all[queries % all.size()], threshold, found);
        ++queries;
        benchmark::DoNotOptimize(found);
    }
    state.counters["nodes_per_query"] = static_cast<double>(visited) / static_cast<double>(queries);
}

void BruteForce(benchmark::State& state) {
    const auto all = hashes(static_cast<std::size_t>(state.range(0)));
    const int threshold = static_cast<int>(state.range(1));
    std::size_t queries = 0;
    for (auto _ : state) {
        std::set<std::string> found;
        const auto& term = all[queries++ % all.size()];
        for (std::size_t i = 0; i < all.size(); ++i)
            if (BKTreeService::calculateHamming(all[i], term) <= threshold) found.insert(std::to_string(i));
        benchmark::DoNotOptimize(found);
    }
    // The scan compares the term with every hash, so the count per query is simply the size:
    // 1,000, 10,000 or 100,000.
    state.counters["nodes_per_query"] = static_cast<double>(all.size());
}

}  // namespace

BENCHMARK(TreeQuery)->ArgsProduct({{1'000, 10'000, 100'000}, {3, 5, 10}});
BENCHMARK(BruteForce)->ArgsProduct({{1'000, 10'000, 100'000}, {3, 5, 10}});
BENCHMARK_MAIN();
