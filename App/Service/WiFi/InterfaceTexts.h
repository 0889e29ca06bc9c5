#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Network/Wireless.h"

namespace sweepora::InterfaceTexts {

// Fixed English texts of the wireless values; a value outside the known ones reads "unknown (<n>)".
std::string description(platform::CWPHYMode mode);
std::string description(platform::CWInterfaceMode mode);
std::string description(platform::CWSecurity security);
std::string description(platform::CWChannelBand band);
std::string description(platform::CWChannelWidth width);

// "36 (5 Ghz, 80 MHz)".
std::string description(const platform::CWChannel& channel);
// "<ssid>: channel=..., rssi=..., security=[...], ibss=...[, bssid=...]".
std::string description(const platform::CWNetwork& network);
// The multi-line report of an interface, each line ending with "\n".
std::string description(const platform::CWInterface& interface);

// Every security kind, 0 to 10, then unknown.
const std::vector<platform::CWSecurity>& securityValues();
std::set<platform::CWSecurity> supportedSecurity(const platform::CWNetwork& network);

// The character at `position` (counted in characters, from 0) of UTF-8 `text`.
std::string characterAt(std::string_view text, std::size_t position);

}  // namespace sweepora::InterfaceTexts
