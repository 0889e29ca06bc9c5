// sweepora-fixture: writes a seeded finder fixture and its ground truth.
//   sweepora-fixture duplicates ROOT TRUTH.json [FILES] [SEED] [DEPTH]
//   sweepora-fixture pictures ROOT TRUTH.json [BASES] [SEED]
//   sweepora-fixture ramps|flats|hues ROOT TRUTH.json [BASES] [SEED]
//   sweepora-fixture large ROOT TRUTH.json [BASES] [SEED]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "bench/finders/FixtureGenerator.h"

namespace {

// An unknown mode gives nullopt, which lets main fall through to its last branch.
std::optional<benchfinders::HardSet> hardSet(const std::string& mode) {
    if (mode == "ramps") return benchfinders::HardSet::ramps;
    if (mode == "flats") return benchfinders::HardSet::flats;
    if (mode == "hues") return benchfinders::HardSet::hues;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: sweepora-fixture duplicates|pictures|ramps|flats|hues|large ROOT TRUTH.json [COUNT] "
                     "[SEED] [DEPTH]\n";
        return 2;
    }
    const std::string mode = argv[1];
    // Zero stands for "use the mode's own default", so a missing, non-numeric or negative count
    // all end up there.
    const long long count = argc > 4 ? std::atoll(argv[4]) : 0;
    const std::uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
    // Only the duplicates mode reads the depth; the picture modes take just a count and a seed.
    const int depth = argc > 6 ? std::atoi(argv[6]) : 4;
    benchfinders::Truth truth;
    if (mode == "duplicates") {
        truth = benchfinders::generateDuplicates(argv[2], {.files = count > 0 ? count : 100'000, .seed = seed, .depth = depth});
    } else if (mode == "pictures") {
        truth = benchfinders::generatePictures(argv[2], {.bases = count > 0 ? static_cast<int>(count) : 60, .seed = seed});
    } else if (mode == "large") {
        truth = benchfinders::generateLargePictures(argv[2],
                                                    {.bases = count > 0 ? static_cast<int>(count) : 12, .seed = seed});
    } else if (const auto hard = hardSet(mode)) {
        const int bases = count > 0 ? static_cast<int>(count) : 24;
        truth = benchfinders::generateHardPictures(argv[2], {.set = *hard, .bases = bases, .seed = seed});
    } else {
        // An unknown mode leaves before the truth file is opened, so an existing one is not
        // truncated.
        return 2;
    }
    // The temporary stream is flushed and closed at the end of this statement, after the generator
    // has finished.
    std::ofstream(argv[3]) << benchfinders::toJSON(truth);
    return 0;
}
