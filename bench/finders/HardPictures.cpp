// Sets of different pictures that a grey look cannot tell apart: ramps, flat fills and soft scenes
// that differ in their colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

#include "bench/finders/FixtureGenerator.h"
#include "bench/finders/PictureCopies.h"

namespace benchfinders {

namespace {

using Colour = std::array<double, 3>;

// Colour `i` of a palette of 27: the greys black, middle and white, then twelve hues 30 degrees
// apart in a bright and a dark shade; `turn` shifts every hue.
Colour paletteColour(int i, double turn) {
    const int round = i % 27;
    if (round < 3) {
        const double level = round == 0 ? 25 : round == 1 ? 128 : 235;
        return {level, level, level};
    }
    const int hueIndex = round - 3;
    const double hue = std::fmod(turn + (hueIndex % 12) / 12.0, 1.0) * 6, value = hueIndex < 12 ? 230 : 105;
    const double saturation = 0.85;
    const double chroma = value * saturation, secondary = chroma * (1 - std::abs(std::fmod(hue, 2) - 1));
    const double low = value - chroma;
    const int sector = static_cast<int>(hue) % 6;
    const Colour sectors[6] = {{chroma, secondary, 0}, {secondary, chroma, 0}, {0, chroma, secondary},
                               {0, secondary, chroma}, {secondary, 0, chroma}, {chroma, 0, secondary}};
    const Colour& c = sectors[sector];
    return {c[0] + low, c[1] + low, c[2] + low};
}

// A picture whose pixel at (u, v), each 0 to 1 over the uncropped picture, is `colour` times shade(u, v).
template <class Shade>
Draw painted(Colour colour, Shade shade) {
    return [colour, shade](int width, int height, double brightness, double crop) {
        platform::RGBAImage image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double u = crop + (1 - 2 * crop) * x / width, v = crop + (1 - 2 * crop) * y / height;
                const double factor = shade(u, v) * brightness;
                std::uint8_t* p = image.pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(std::clamp(colour[c] * factor, 0.0, 255.0));
                p[3] = 255;
            }
        return image;
    };
}

}  // namespace

Truth generateHardPictures(const std::string& root, const HardShape& shape) {
    std::filesystem::create_directories(root);
    std::mt19937_64 random(shape.seed);
    const auto uniform = [&random] { return std::uniform_real_distribution<double>(0, 1)(random); };
    std::mt19937_64 copies(shape.seed ^ 0xC0FFEEull);
    const double turn = uniform() / 12;
    Truth truth;
    // A soft layout: three faint spots over a faint gradient, the shade within 15 % of 1.
    const auto layout = [&] {
        std::array<double, 9> spots{};
        for (auto& value : spots) value = uniform();
        const double gx = uniform() - 0.5, gy = uniform() - 0.5;
        return [spots, gx, gy](double u, double v) {
            double shade = 0.9 + 0.1 * (gx * u + gy * v);
            for (int s = 0; s < 3; ++s) {
                const double d = std::hypot(u - spots[3 * s], v - spots[3 * s + 1]) / 0.25;
                shade += (spots[3 * s + 2] - 0.5) * 0.2 * std::exp(-d * d);
            }
            return shade;
        };
    };
    std::function<double(double, double)> soft = layout();
    for (int i = 0; i < shape.bases; ++i) {
        const Colour colour = paletteColour(shape.set == HardSet::hues ? i * 5 : i, turn);
        Draw draw;
        if (shape.set == HardSet::ramps) {
            const int direction = i % 3;
            draw = painted(colour, [direction](double u, double v) {
                const double t = direction == 0 ? u : direction == 1 ? v : (u + v) / 2;
                return 1 - 0.75 * t;
            });
        } else if (shape.set == HardSet::flats) {
            draw = painted(colour, [](double, double) { return 1.0; });
        } else {
            if (i % 4 == 0 && i > 0) soft = layout();
            draw = painted(colour, soft);
        }
        truth.groups.push_back(writeCopies(root, "hard" + std::to_string(i), draw, copies));
    }
    return truth;
}

}  // namespace benchfinders
