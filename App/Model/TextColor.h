#pragma once
#include <cstdint>

namespace sweepora {

// The colour a screen draws a node's text in, as 8-bit sRGB components (255 is full): a walk keeps a
// million nodes, and one word holds it. The model stays free of the view layer; screens turn it into
// their own colour type.
struct TextColor {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t alpha = 255;

    static constexpr TextColor white() { return {255, 255, 255, 255}; }
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

}  // namespace sweepora
