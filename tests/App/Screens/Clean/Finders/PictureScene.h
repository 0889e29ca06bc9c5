#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/Imaging/RGBAImage.h"

namespace sweepora::test {

// A picture of a few soft blobs over a gradient; the same `seed` draws the same scene at any size.
inline platform::RGBAImage scene(int seed, int width, int height) {
    platform::RGBAImage image(width, height);
    const double cx = 0.2 + 0.6 * ((seed * 37) % 100) / 100.0, cy = 0.2 + 0.6 * ((seed * 61) % 100) / 100.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double d = std::hypot(u - cx, v - cy) / 0.25;
            const double level = std::clamp(60 + 120 * (seed % 2 ? u : v) + 120 * std::exp(-d * d), 0.0, 255.0);
            auto* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(level);
            p[1] = static_cast<std::uint8_t>(255 - level);
            p[2] = static_cast<std::uint8_t>(level / 2);
            p[3] = 255;
        }
    return image;
}

}  // namespace sweepora::test
