/*
 * Turns the numbers NetworkManager reports for an access point into the wireless types. network()
 * converts one AccessPoint by way of channel(), dBm() and securities(); usesWpa() and strongest()
 * then judge the security kinds found. The functions share no state, and input they don't
 * recognize gives a default value, not an error.
 */
#include "Platform/Network/WirelessValues.h"

#include <algorithm>
#include <cctype>

namespace platform::wirelessvalues {

namespace {
constexpr std::uint32_t privacy = 0x1;
constexpr std::uint32_t keyPSK = 0x100, key8021X = 0x200, keySAE = 0x400;
}  // namespace

CWChannel channel(std::uint32_t frequency) {
    CWChannel result;
    if (frequency == 2484) {
        // Channel 14 lies off the 5 MHz grid: the formula below would give (2484 - 2407) / 5 = 15.
        result = {14, CWChannelBand::band2GHz, CWChannelWidth::unknown};
    } else if (frequency >= 2412 && frequency < 2484) {
        // 2412 gives channel 1, 2437 gives 6.
        result = {(frequency - 2407) / 5, CWChannelBand::band2GHz, CWChannelWidth::unknown};
    } else if (frequency >= 5000 && frequency < 5925) {
        // 5180 gives channel 36; a frequency outside these ranges leaves the result as
        // constructed.
        result = {(frequency - 5000) / 5, CWChannelBand::band5GHz, CWChannelWidth::unknown};
    }
    return result;
}

std::int64_t dBm(std::uint32_t strength) {
    // The cap keeps the result within -100 to -50; 75 gives 37 - 100 = -63, the division dropping
    // the half.
    return static_cast<std::int64_t>(std::min<std::uint32_t>(strength, 100)) / 2 - 100;
}

std::set<CWSecurity> securities(std::uint32_t flags, std::uint32_t wpaFlags, std::uint32_t rsnFlags) {
    std::set<CWSecurity> kinds;
    if (wpaFlags & keyPSK) kinds.insert(CWSecurity::wpaPersonal);
    if (wpaFlags & key8021X) kinds.insert(CWSecurity::wpaEnterprise);
    if (rsnFlags & keyPSK) kinds.insert(CWSecurity::wpa2Personal);
    if (rsnFlags & keySAE) kinds.insert(CWSecurity::personal);
    if (rsnFlags & key8021X) kinds.insert(CWSecurity::wpa2Enterprise);
    // Mixed kinds join the single ones: PSK in both sets gives wpaPersonal, wpa2Personal and
    // wpaPersonalMixed.
    if ((wpaFlags & keyPSK) && (rsnFlags & keyPSK)) kinds.insert(CWSecurity::wpaPersonalMixed);
    if ((wpaFlags & key8021X) && (rsnFlags & key8021X)) kinds.insert(CWSecurity::wpaEnterpriseMixed);
    // The privacy bit counts only when no key bit matched.
    if (kinds.empty()) kinds.insert(flags & privacy ? CWSecurity::WEP : CWSecurity::none);
    return kinds;
}

bool usesWpa(const CWNetwork& network) {
    return std::ranges::any_of(network.securities, [](CWSecurity kind) {
        return kind != CWSecurity::none && kind != CWSecurity::WEP && kind != CWSecurity::dynamicWEP;
    });
}

CWSecurity strongest(const std::set<CWSecurity>& kinds) {
    // Raw values grow with strength within each family; enterprise above personal.
    for (CWSecurity kind :
         {CWSecurity::wpa2Enterprise, CWSecurity::wpaEnterpriseMixed, CWSecurity::wpaEnterprise, CWSecurity::personal,
          CWSecurity::wpa2Personal, CWSecurity::wpaPersonalMixed, CWSecurity::wpaPersonal, CWSecurity::WEP})
        if (kinds.contains(kind)) return kind;
    return CWSecurity::none;
}

CWInterfaceMode interfaceMode(std::uint32_t mode) {
    switch (mode) {
        case 1:
            return CWInterfaceMode::ibss;
        case 2:
            return CWInterfaceMode::station;
        case 3:
            return CWInterfaceMode::hostAP;
        default:
            return CWInterfaceMode::none;
    }
}

CWNetwork network(const AccessPoint& point) {
    CWNetwork result;
    if (!point.ssid.empty()) result.ssid = point.ssid;
    if (!point.hardwareAddress.empty()) {
        std::string address = point.hardwareAddress;
        // Taken as unsigned char, since tolower is undefined for negative values.
        std::ranges::transform(address, address.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        result.bssid = address;
    }
    result.wlanChannel = channel(point.frequency);
    result.rssiValue = dBm(point.strength);
    result.ibss = point.mode == 1;
    result.securities = securities(point.flags, point.wpaFlags, point.rsnFlags);
    return result;
}

}  // namespace platform::wirelessvalues
