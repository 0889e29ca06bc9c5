#pragma once
#include <string>
#include <vector>

#include "App/Screens/WiFi/Flow/WiFiReadings.h"

namespace sweepora::NetworkRows {

// The information rows' keys in the order they are laid out.
const std::vector<std::string>& keys();

struct Value {
    std::string text;
    std::vector<std::string> notices;  // what the reading had to say besides (fixed English)
};

// The value shown for `key`; "Unkown" when its reading gives none or the key is unknown.
Value value(const std::string& key, WiFiReadings& readings);

// A signal reading with its class: " (Good)" above -80 dBm, " (Not Good)" above -150, " (Bad)"
// otherwise; "Unkown" for a text that is no whole number.
std::string signalText(const std::string& reading);

inline constexpr const char* unknown = "Unkown";

}  // namespace sweepora::NetworkRows
