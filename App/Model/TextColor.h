#pragma once

namespace sweepora {

// The colour a screen draws a node's text in, as sRGB components from 0 to 1. The model stays free of
// the view layer; screens turn it into their own colour type.
struct TextColor {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    static constexpr TextColor white() { return {1, 1, 1, 1}; }
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

}  // namespace sweepora
