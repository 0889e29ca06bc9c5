#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace benchfinders {

// Duplicate-finder fixture: about `files` entries over nested folders, built the same for the same
// seed. Mixes unique files with many shared sizes, sets of exact copies, files of equal size whose
// first and last blocks agree but whose middles differ, empty files, hard links, symbolic links,
// hidden copies and nested identical folders.
struct DuplicateShape {
    std::int64_t files = 100'000;
    std::uint64_t seed = 1;
    // Folders lie at most this many levels deep; above 4 the tree grows in long chains, so that
    // many files (and copies) sit at the deepest levels.
    int depth = 4;
};

// Picture fixture: `bases` distinct scenes, each written as an original and as transformed copies
// (resized, re-encoded as JPEG at quality 30-60, brighter, cropped by 1 %, a JPEG copy at 25-50 % of
// the size, a small date stamp in a corner, lighter and darker by 10-20 % of the range, contrast
// raised and lowered by 15-30 %) that count as similar; for each scene
// `decoys` different pictures of the same colours and layout (the same blobs over the same
// gradient, with a texture of their own) that count as no copy of anything; and `loners` unrelated
// scenes.
struct PictureShape {
    int bases = 60;
    int loners = 40;
    std::uint64_t seed = 1;
    int decoys = 1;
};

// Hard near-copies: different pictures that differ in little but their colours, so that their
// hashes and their grey looks agree; each written as an original with the copies of PictureShape.
// Ramps: a colour darkening towards one side, left to right, top to bottom or across, the
// direction repeating every third picture. Flats: one colour each (greys among them). Hues: soft,
// low-contrast scenes, each layout painted in four hues. The palette holds 27 colours: beyond 27
// originals, colours repeat.
enum class HardSet { ramps, flats, hues };
struct HardShape {
    HardSet set = HardSet::ramps;
    int bases = 24;
    std::uint64_t seed = 1;
};

// Large pictures: `bases` scenes of 4000 x 3000, each as a palette PNG and a progressive JPEG.
struct LargeShape {
    int bases = 12;
    std::uint64_t seed = 1;
};

// Ground truth: each group lists the paths (relative to the root) of one content. Paths of one group
// may name the same file (hard links); symbolic links and hidden items are not listed.
struct Truth {
    std::vector<std::vector<std::string>> groups;
};

Truth generateDuplicates(const std::string& root, const DuplicateShape& shape);
Truth generatePictures(const std::string& root, const PictureShape& shape);
Truth generateHardPictures(const std::string& root, const HardShape& shape);
Truth generateLargePictures(const std::string& root, const LargeShape& shape);

// {"groups": [[...], ...]}
std::string toJSON(const Truth& truth);

}  // namespace benchfinders
