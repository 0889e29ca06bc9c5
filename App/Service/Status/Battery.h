#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/System/PowerSupply.h"

namespace sweepora {

// The machine's own battery. open() finds it once; every reader then reads its figures afresh and
// keeps nothing open, so nothing needs closing between readings. A figure the kernel does not give
// is none, never a made-up value. Capacities are in mAh.
class Battery {
public:
    static constexpr std::int32_t kIOReturnSuccess = 0;
    static constexpr std::int32_t kIOReturnNotFound = static_cast<std::int32_t>(0xe00002f0);
    static constexpr std::int32_t kIOReturnStillOpen = static_cast<std::int32_t>(0xe00002cd);

    enum class TemperatureUnit { Celsius, Fahrenheit, Kelvin };

    std::int32_t open();
    std::int32_t close();
    bool isOpen() const { return !folder_.empty(); }

    std::optional<std::int64_t> currentCapacity() const;
    std::optional<std::int64_t> maxCapactiy() const;
    std::optional<std::int64_t> designCapacity() const;
    std::optional<std::int64_t> cycleCount() const;
    // The kernel gives no design cycle count.
    std::optional<std::int64_t> designCycleCount() const { return std::nullopt; }
    // Minutes until empty while discharging, until full while charging.
    std::optional<std::int64_t> timeRemaining() const;
    bool isACPowered() const;
    bool isCharging() const;
    bool isCharged() const;

    // Whole percent of current over maximum capacity, in integers, so that 57 of 100 reads 57
    // (dividing first in floating point and rounding down gives 56); none for a zero maximum.
    std::optional<int> charge() const;
    // "h:mm" of timeRemaining().
    std::optional<std::string> timeRemainingFormatted() const;
    // Rounded up to a whole degree.
    std::optional<double> temperature(TemperatureUnit unit = TemperatureUnit::Celsius) const;

    static std::optional<int> chargePercent(std::int64_t current, std::int64_t maximum);
    static std::string formatMinutes(std::int64_t minutes);

private:
    std::optional<platform::BatteryReading> reading() const;
    // now, full or design capacity in mAh, from charge figures or from energy over the design voltage.
    enum class Amount { now, full, design };
    std::optional<std::int64_t> capacity(Amount amount) const;

    std::string folder_;
};

}  // namespace sweepora
