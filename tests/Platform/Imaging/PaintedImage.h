#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "Platform/Imaging/RGBAImage.h"

namespace imagingtest {

using Colour = std::array<std::uint8_t, 4>;

// A picture whose every pixel is the colour `colourAt` gives for it.
inline platform::RGBAImage paint(int width, int height, const std::function<Colour(int x, int y)>& colourAt) {
    platform::RGBAImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = colourAt(x, y);
            std::copy(c.begin(), c.end(), image.pixel(x, y));
        }
    return image;
}

}  // namespace imagingtest
