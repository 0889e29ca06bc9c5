#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Platform/Imaging/RGBAImage.h"

namespace sweepora {

// Average-hash blocks of the earlier similar-picture finder: a picture cut into n x n blocks, each
// with its average red, green and blue. Stateless.
class AHAAlgorithm {
public:
    using Colour = std::array<std::int64_t, 3>;
    // Block index r * n + c (row r, column c, row 0 at the top) to its average colour.
    using Blocks = std::map<std::int64_t, Colour>;

    // The blocks of the picture at `path` turned upright by its EXIF `orientation` (1 upright; a
    // value outside 0...8 counts as 0). Absent when the file holds no readable picture: such a
    // picture has no blocks and is like no other, where random blocks would match it to some
    // picture by chance.
    static std::optional<Blocks> block_Osx_Getblocks(const std::string& path, std::int16_t blockCount,
                                                     std::int16_t orientation);
    // The average colour of the box of `image` at (boxX, boxY), boxW x boxH pixels.
    static Colour getBlock(const platform::RGBAImage& image, int boxX, int boxY, int boxW, int boxH);
    static int min(int one, int two) { return one < two ? one : two; }
    // The smaller over the larger.
    static double getPrecent(double p1, double p2) { return p1 > p2 ? p2 / p1 : p1 / p2; }
    // `image` as an upright picture, for an EXIF orientation of 0 to 8.
    static platform::RGBAImage oriented(const platform::RGBAImage& image, int orientation);
};

}  // namespace sweepora
