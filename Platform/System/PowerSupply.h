#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// One reading of the machine's own battery under /sys/class/power_supply. Amounts are as the
// kernel gives them: charge in microampere-hours, energy in microwatt-hours.
struct BatteryReading {
    std::optional<std::int64_t> chargeNow, chargeFull, chargeFullDesign;  // µAh
    std::optional<std::int64_t> energyNow, energyFull, energyFullDesign;  // µWh
    std::optional<std::int64_t> voltageMinDesign;                         // µV
    std::optional<std::int64_t> currentNow, powerNow;                     // µA, µW
    std::optional<std::int64_t> capacityPercent;
    std::optional<std::int64_t> cycleCount;
    std::optional<std::int64_t> timeToEmpty, timeToFull;  // seconds
    std::optional<std::int64_t> temperatureTenths;        // tenths of a degree Celsius
    std::string status;                                   // "Charging", "Discharging", "Full", "Not charging"...
    bool externalPower = false;                           // a mains or USB supply is online
};

class PowerSupply {
public:
    // The folder of the first supply of type "Battery" that powers the machine itself (not a
    // device's, such as a mouse's) and is present; empty when there is none.
    static std::string findBattery(const std::string& sysRoot);
    // Reads the supply's files afresh; nothing is kept open. None when the folder went away.
    static std::optional<BatteryReading> read(const std::string& batteryFolder, const std::string& sysRoot);
};

}  // namespace platform
