#include "App/UI/Text/ByteCount.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "App/UI/Text/SwitchLanguageService.h"

namespace sweepora::ByteCount {

namespace {

struct Unit {
    const char* name;
    int decimals;
};

constexpr std::array<Unit, 6> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};

// Every figure of a unit with the same decimals, so sizes side by side read alike.
std::string withDecimals(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string fileText(int64_t bytes) {
    const std::string sign = bytes < 0 ? "-" : "";
    // Magnitude as unsigned, so the most negative count has one too.
    const uint64_t magnitude = bytes < 0 ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    const auto local = [](const char* word) { return SwitchLanguageService::getLocalString(word); };
    if (magnitude < 1000) return sign + std::to_string(magnitude) + " " + local(magnitude == 1 ? "byte" : "bytes");
    double value = static_cast<double>(magnitude);
    for (std::size_t i = 0; i < units.size(); ++i) {
        value /= 1000;
        const double scale = std::pow(10.0, units[i].decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999.6 KB rounds to 1000 KB: shown as the next unit instead.
        if (rounded < 1000 || i + 1 == units.size())
            return sign + withDecimals(rounded, units[i].decimals) + " " + local(units[i].name);
    }
    return {};
}

}  // namespace sweepora::ByteCount
