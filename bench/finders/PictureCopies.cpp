/*
 * Builds the picture groups for the finder benchmarks: from one drawing function it makes an
 * original and ten altered copies, and writes them under a root folder. Geometry changes come from
 * drawing again with another size, brightness or crop, while stamps and level changes are applied
 * to the finished pixels. Each file goes through save, which hands back the bare name, so a group
 * lists names relative to the root. Sizes, qualities and strengths come from the caller's
 * generator, so the order of draws is part of the result.
 */
#include "bench/finders/PictureCopies.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Platform/Imaging/ImageWriter.h"

namespace benchfinders {

namespace {

using Format = platform::ImageWriter::Format;

std::string save(const std::string& root, const std::string& name, const platform::RGBAImage& image, Format format,
                 int quality) {
    platform::ImageWriter::write((std::filesystem::path(root) / name).string(), image, format, quality);
    return name;
}

// A date stamp: a light box of dark marks, an eighth of the width, in corner `corner` (0-3).
platform::RGBAImage stamped(platform::RGBAImage image, int corner) {
    // A 256 by 192 picture gets a 32 by 12 box with a margin of 8; corner 3 puts it at left 216,
    // top 172.
    const int width = image.width / 8, height = image.height / 16, margin = image.width / 32;
    const int left = corner & 1 ? image.width - margin - width : margin;
    const int top = corner & 2 ? image.height - margin - height : margin;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Two dark columns alternate with two light ones, and the two top and bottom rows stay
            // light as a border.
            const bool mark = (x - left) % 4 < 2 && y > top + 1 && y < top + height - 2;
            std::uint8_t* p = image.pixel(x, y);
            p[0] = p[1] = p[2] = mark ? 40 : 235;
        }
    return image;
}

// Every level mapped through `level` (0 to 255 in and out), as a picture editor's brightness and
// contrast sliders do.
template <class Level>
platform::RGBAImage edited(platform::RGBAImage image, Level level) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // Clamping comes before the narrowing cast, which would otherwise wrap: 240 + 51 gives
            // 255, not 35. Alpha is left alone.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(std::lround(level(p[c])), 0L, 255L));
        }
    return image;
}

}  // namespace

std::string savePNG(const std::string& root, const std::string& name, const platform::RGBAImage& image) {
    return save(root, name, image, Format::png, -1);
}

std::vector<std::string> writeCopies(const std::string& root, const std::string& stem, const Draw& draw,
                                     std::mt19937_64& copies) {
    // Both ends are included, and high must not be below low. Adding, removing or reordering a
    // call shifts every later value for the same seed.
    const auto between = [&copies](int low, int high) { return low + static_cast<int>(copies() % (high - low + 1)); };
    std::vector<std::string> group;
    group.push_back(savePNG(root, stem + "_orig.png", draw(256, 192, 1.0, 0)));
    group.push_back(savePNG(root, stem + "_resized.png", draw(128, 96, 1.0, 0)));  // half the size
    group.push_back(save(root, stem + "_reencoded.jpg", draw(256, 192, 1.0, 0), Format::jpeg, between(30, 60)));
    group.push_back(savePNG(root, stem + "_brighter.png", draw(256, 192, 1.12, 0)));
    group.push_back(savePNG(root, stem + "_cropped.png", draw(256, 192, 1.0, 0.01)));
    const int percent = between(25, 50);
    // Multiplying before dividing keeps the integer percentage: 33 % gives 84 by 63.
    group.push_back(save(root, stem + "_small.jpg", draw(256 * percent / 100, 192 * percent / 100, 1.0, 0),
                         Format::jpeg, between(30, 90)));
    group.push_back(savePNG(root, stem + "_stamped.png", stamped(draw(256, 192, 1.0, 0), between(0, 3))));
    // Brightness moves every level by 10-20 % of the range; contrast spreads or narrows the levels
    // around the middle grey by 15-30 %.
    const double lighter = 255 * between(10, 20) / 100.0, darker = 255 * between(10, 20) / 100.0;
    // With more at 1.2, level 228 becomes 248 and level 8 becomes -16, which edited clamps to 0.
    const double more = 1 + between(15, 30) / 100.0, less = 1 - between(15, 30) / 100.0;
    const auto original = draw(256, 192, 1.0, 0);
    group.push_back(savePNG(root, stem + "_lighter.png", edited(original, [=](double v) { return v + lighter; })));
    group.push_back(savePNG(root, stem + "_darker.png", edited(original, [=](double v) { return v - darker; })));
    group.push_back(savePNG(root, stem + "_morecontrast.png",
                            edited(original, [=](double v) { return 128 + (v - 128) * more; })));
    group.push_back(savePNG(root, stem + "_lesscontrast.png",
                            edited(original, [=](double v) { return 128 + (v - 128) * less; })));
    return group;
}

}  // namespace benchfinders
