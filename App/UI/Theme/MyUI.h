#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

// One theme entry. Colour components stay as the table writes them (0 to 255); alphas are 0 to 1.
struct MyUI {
    std::string name = "Arial";
    double size = 12.0;
    std::int64_t weight = 12;
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1.0;
    double bred = 0;
    double bgreen = 0;
    double bblue = 0;
    double balpha = 0;
    // Gradient stops in order, each {red, green, blue, alpha} as read.
    std::vector<std::array<double, 4>> gradual;

    friend bool operator==(const MyUI&, const MyUI&) = default;
};

}  // namespace sweepora
