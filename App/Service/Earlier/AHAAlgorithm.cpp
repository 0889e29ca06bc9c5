/*
 * Cuts a picture into n x n blocks and gives each its average colour, so that two pictures can be
 * compared block by block. The decoded file is first turned upright by oriented, because the same
 * picture stored sideways would otherwise put its colours in other blocks. getBlock then averages
 * each box of the upright copy.
 */
#include "App/Service/Earlier/AHAAlgorithm.h"

#include "Platform/Imaging/ImageReader.h"

namespace sweepora {

platform::RGBAImage AHAAlgorithm::oriented(const platform::RGBAImage& image, int orientation) {
    const int w = image.width, h = image.height;
    const bool quarterTurn = orientation > 4;
    platform::RGBAImage out(quarterTurn ? h : w, quarterTurn ? w : h);
    // Walks the output and looks up the source pixel for each place, so no output pixel is left
    // unset. With orientation 6 and a 4 x 3 picture the output is 3 x 4, and its (0, 0) comes from
    // source (0, 2): a clockwise quarter turn.
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    sx = y, sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y, sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y, sy = x;
                    break;
                default:
                    break;
            }
            const auto* from = image.pixel(sx, sy);
            std::copy(from, from + 4, out.pixel(x, y));
        }
    }
    return out;
}

std::optional<AHAAlgorithm::Blocks> AHAAlgorithm::block_Osx_Getblocks(const std::string& path, std::int16_t blockCount,
                                                                      std::int16_t orientation) {
    if (blockCount < 1) return std::nullopt;
    if (orientation > 8 || orientation < 0) orientation = 0;
    const auto decoded = platform::ImageReader::decode(path);
    if (!decoded || decoded->width < 1 || decoded->height < 1) return std::nullopt;
    const auto canvas = oriented(*decoded, orientation);
    const int n = blockCount;
    // A side shorter than n still gives boxes of one pixel. With width 3 and n = 8, bw is 1 and
    // the min below holds x at 2, so columns 2 to 7 all read the last pixel column.
    const int bw = canvas.width / n > 1 ? canvas.width / n : 1;
    const int bh = canvas.height / n > 1 ? canvas.height / n : 1;
    Blocks blocks;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int y = min(r * bh, canvas.height - bh);
            const int x = min(c * bw, canvas.width - bw);
            blocks[static_cast<std::int64_t>(r) * n + c] = getBlock(canvas, x, y, bw, bh);
        }
    }
    return blocks;
}

AHAAlgorithm::Colour AHAAlgorithm::getBlock(const platform::RGBAImage& image, int boxX, int boxY, int boxW, int boxH) {
    Colour sums{0, 0, 0};
    for (int i = boxY; i < boxY + boxH; ++i) {
        for (int j = boxX; j < boxX + boxW; ++j) {
            const auto* pixel = image.pixel(j, i);
            for (int k = 0; k < 3; ++k) sums[k] += pixel[k];
        }
    }
    const std::int64_t area = static_cast<std::int64_t>(boxW) * boxH;
    // Whole-number division drops the fraction: sums of 7 over 4 pixels give 1. The box must lie
    // inside the image and hold at least one pixel, which the caller's clamping ensures.
    for (auto& sum : sums) sum /= area;
    return sums;
}

}  // namespace sweepora
