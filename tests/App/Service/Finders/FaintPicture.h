#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/Platform/Imaging/PaintedImage.h"

namespace findertest {

// A faint picture, as of fog or a plain wall: a colour whose shade moves by a few per cent over a
// soft spot and a gradient (mirrored, another picture of the same colour), each channel then
// mapped through `level`, when given, and clipped, as a picture editor's sliders do.
inline platform::RGBAImage faint(int width, int height, const std::function<double(double)>& level = {},
                                 bool mirrored = false) {
    return imagingtest::paint(width, height, [&](int x, int y) {
        const double u = mirrored ? 1 - static_cast<double>(x) / width : static_cast<double>(x) / width;
        const double v = static_cast<double>(y) / height;
        const double shade = 0.93 + 0.05 * u + 0.06 * std::exp(-(std::pow(u - 0.3, 2) + std::pow(v - 0.6, 2)) / 0.03);
        const double colour[] = {70, 150, 200};
        imagingtest::Colour c{0, 0, 0, 255};
        for (int i = 0; i < 3; ++i)
            c[i] = static_cast<std::uint8_t>(
                std::clamp(std::lround(level ? level(colour[i] * shade) : colour[i] * shade), 0L, 255L));
        return c;
    });
}

}  // namespace findertest
