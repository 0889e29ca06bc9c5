#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A bitmap of 8-bit components in R, G, B, A byte order with premultiplied alpha.
// Row 0 is the top row; within a row, column 0 is the left edge; rows are packed.
struct RGBAImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    RGBAImage() = default;
    // A transparent black bitmap of the given size.
    RGBAImage(int width, int height);

    std::uint8_t* pixel(int x, int y) { return pixels.data() + offset(x, y); }
    const std::uint8_t* pixel(int x, int y) const { return pixels.data() + offset(x, y); }

private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

}  // namespace platform
