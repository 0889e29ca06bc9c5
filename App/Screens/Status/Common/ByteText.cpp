/*
 * Scales the count by thousands to the smallest unit whose rounded figure stays below 1000, then
 * trims the printed number.
 */
#include "App/Screens/Status/Common/ByteText.h"

#include <cmath>
#include <cstdio>

namespace sweepora {

std::string byteText(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    const bool negative = bytes < 0;
    // Taken as a double, so the lowest 64-bit value has a magnitude too.
    const double magnitude = std::fabs(static_cast<double>(bytes));
    const std::string sign = negative ? "-" : "";
    if (magnitude < 1000) return sign + std::to_string(static_cast<long long>(magnitude)) + (magnitude == 1 ? " byte" : " bytes");
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    static const int decimals[] = {0, 1, 2, 2, 2, 2};
    int unit = 0;
    double value = magnitude / 1000;
    // Tests the rounded figure: 999,999 bytes would print as "1000 KB", so it moves on and becomes
    // "1 MB".
    while (unit < 5 && std::round(value * std::pow(10, decimals[unit])) / std::pow(10, decimals[unit]) >= 1000) {
        value /= 1000;
        ++unit;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals[unit], value);
    std::string number = text;
    // Without a decimal point the zeros count: "500" must not become "5".
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    return sign + number + " " + units[unit];
}

}  // namespace sweepora
