// The similar-picture grouping of faint pictures (grey spread under 8 levels), whose hashes are
// mostly noise: each is compared with the other faint ones its colours may match.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "App/Service/Finders/SimilarService.h"

using sweepora::BKTreeService;
using sweepora::DHAAlgorithm;
using sweepora::SimilarService;

namespace {

struct Faint {
    SimilarService::Hashes hashes;
    SimilarService::Nodes nodes;
    SimilarService::FinerLooks looks;
};

// `count` faint pictures in fours (an original and three copies a little lighter or darker, their
// levels a little noisy) of random colours and patterns, their hashes random.
Faint faintPictures(std::size_t count) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<float> level(0, 255), noise(-2, 2), shift(-20, 20), spread(1, 7);
    std::normal_distribution<float> cell(0, 1);
    const auto bits = [&random] {
        BKTreeService::Term term(64);
        for (auto& bit : term) bit = static_cast<int>(random() & 1);
        return term;
    };
    Faint faint;
    DHAAlgorithm::Finer original;
    for (std::size_t i = 0; i < count; ++i) {
        // Zero for the first of each four, the original; its three copies get one shift of up to
        // 20 levels either way, applied to all their colours alike.
        const float lighter = i % 4 ? shift(random) : 0;
        if (i % 4 == 0) {
            original.signature.assign(256, 0);
            for (auto& value : original.signature) value = cell(random);
            // One base colour for the whole picture: the 48 values are 16 triples, `c % 3`
            // choosing the channel, so that values 0, 3 and 6 start from the same level.
            const float base[] = {level(random), level(random), level(random)};
            original.colours.assign(48, 0);
            for (std::size_t c = 0; c < original.colours.size(); ++c) original.colours[c] = base[c % 3] + noise(random);
            original.spread = spread(random);
        }
        DHAAlgorithm::Finer look = original;
        // A tenth of the spread the signature was drawn with, so a copy stays far closer to its
        // original than to another four.
        for (auto& value : look.signature) value += 0.1f * cell(random);
        for (auto& colour : look.colours) colour = std::clamp(colour + lighter + noise(random), 0.0f, 255.0f);
        // This hash and the one in `hashes` are separate random draws, so neither links the four;
        // what they share is in the signature, colours and spread.
        look.exactHash = bits();
        const auto name = "/faint/" + std::to_string(i) + ".jpg";
        faint.hashes[name] = bits();
        faint.nodes[name] = sweepora::DetailInfo::make(
            {.findex = static_cast<int64_t>(i), .title = name, .size = 1000, .url = platform::URL::fileURLWithPath(name)});
        faint.looks[name] = std::move(look);
    }
    return faint;
}

void FaintGrouping(benchmark::State& state) {
    const auto faint = faintPictures(static_cast<std::size_t>(state.range(0)));
    std::size_t grouped = 0;
    for (auto _ : state) {
        // Built afresh in each iteration because `analyzingData` takes the tree by move, so
        // building it is part of the measured time.
        BKTreeService tree;
        for (const auto& [name, hash] : faint.hashes) tree.put(hash, name);
        bool finished = false;
        SimilarService::analyzingData(
            faint.hashes, faint.nodes, std::move(tree), {},
            [&](sweepora::FeatureInfo result, int64_t) {
                // Starts again from zero, so the counter shows the last result and not a sum over
                // several.
                grouped = 0;
                for (const auto& category : result.categoryInfo) grouped += category.details.size();
                finished = true;
            },
            platform::DispatchQueue::concurrent("faint-bench"), faint.looks);
        platform::DispatchQueue::pumpMainUntil([&] { return finished; }, std::chrono::minutes(5));
    }
    state.counters["grouped"] = static_cast<double>(grouped);
}

}  // namespace

// With fours of one original and three copies, 500 pictures make 125 families and 2,000 make 500.
BENCHMARK(FaintGrouping)->Arg(500)->Arg(2'000)->Unit(benchmark::kMillisecond)->Iterations(1);
