/*
 * Turns the kernel's battery figures into capacities, times and temperatures. open() stores the
 * battery's folder, and that path is the only state; the getters go through reading(), which
 * yields nothing while the path is empty. Capacity and remaining time each try several sources in
 * a fixed order, since supplies differ in what they report.
 */
#include "App/Service/Status/Battery.h"

#include <cmath>
#include <cstdio>

#include "App/Service/Status/StatusSources.h"

namespace sweepora {

std::int32_t Battery::open() {
    if (isOpen()) {
        StatusSources::report(platform::SystemLog::Level::notice, "open()",
                              "power supply battery connection already open");
        return kIOReturnStillOpen;
    }
    // A failed search leaves the path empty, so isOpen() stays false and a later open() searches
    // again.
    folder_ = platform::PowerSupply::findBattery(StatusSources::roots().sys);
    // A machine without a battery is no fault: the callers show that there is none.
    if (folder_.empty()) return kIOReturnNotFound;
    return kIOReturnSuccess;
}

std::int32_t Battery::close() {
    folder_.clear();
    return kIOReturnSuccess;
}

std::optional<platform::BatteryReading> Battery::reading() const {
    if (!isOpen()) return std::nullopt;
    return platform::PowerSupply::read(folder_, StatusSources::roots().sys);
}

// The first source that has the requested amount wins: charge, then energy, then the bare
// percentage.
std::optional<std::int64_t> Battery::capacity(Amount amount) const {
    const auto r = reading();
    if (!r) return std::nullopt;
    const auto pick = [&](const auto& now, const auto& full, const auto& design) {
        return amount == Amount::now ? now : amount == Amount::full ? full : design;
    };
    // The kernel counts in µAh, hence the division to mAh.
    if (const auto charge = pick(r->chargeNow, r->chargeFull, r->chargeFullDesign)) return *charge / 1000;
    if (const auto energy = pick(r->energyNow, r->energyFull, r->energyFullDesign)) {
        // µWh times 1000 over µV gives mAh: 50,000,000 µWh at 11,100,000 µV is 4504. The check
        // above zero also guards the division.
        if (r->voltageMinDesign && *r->voltageMinDesign > 0) return *energy * 1000 / *r->voltageMinDesign;
        return *energy / 1000;
    }
    // A supply that only gives its level in percent: a scale of 100.
    if (r->capacityPercent && amount != Amount::design) return amount == Amount::now ? *r->capacityPercent : 100;
    return std::nullopt;
}

std::optional<std::int64_t> Battery::currentCapacity() const { return capacity(Amount::now); }
std::optional<std::int64_t> Battery::maxCapactiy() const { return capacity(Amount::full); }
std::optional<std::int64_t> Battery::designCapacity() const { return capacity(Amount::design); }

std::optional<std::int64_t> Battery::cycleCount() const {
    const auto r = reading();
    return r ? r->cycleCount : std::nullopt;
}

// Prefers the kernel's own estimate, given in seconds, so 5400 becomes 90 minutes. Without it the
// time is worked out from level and rate.
std::optional<std::int64_t> Battery::timeRemaining() const {
    const auto r = reading();
    if (!r) return std::nullopt;
    const bool charging = r->status == "Charging", discharging = r->status == "Discharging";
    if (charging && r->timeToFull) return *r->timeToFull / 60;
    if (discharging && r->timeToEmpty) return *r->timeToEmpty / 60;
    // Otherwise from the level and the present rate, where the kernel gives both.
    const auto hours = [&](std::optional<std::int64_t> now, std::optional<std::int64_t> full,
                           std::optional<std::int64_t> rate) -> std::optional<std::int64_t> {
        // An idle battery can report a rate of 0, which would divide by zero; such a reading has
        // no time.
        if (!now || !rate || *rate <= 0) return std::nullopt;
        if (charging && !full) return std::nullopt;
        const double left = charging ? static_cast<double>(*full - *now) : static_cast<double>(*now);
        // The amount and the rate share a unit, so their quotient is in hours: 3,000,000 µAh left
        // at 1,500,000 µA is 2 hours, returned as 120.
        return static_cast<std::int64_t>(left / static_cast<double>(*rate) * 60);
    };
    // Any other status, such as "Full", has no time to count towards.
    if (!charging && !discharging) return std::nullopt;
    if (auto minutes = hours(r->chargeNow, r->chargeFull, r->currentNow)) return minutes;
    return hours(r->energyNow, r->energyFull, r->powerNow);
}

// Charging or full implies outside power even when no external supply is reported.
bool Battery::isACPowered() const {
    const auto r = reading();
    return r && (r->externalPower || r->status == "Charging" || r->status == "Full");
}

bool Battery::isCharging() const {
    const auto r = reading();
    return r && r->status == "Charging";
}

bool Battery::isCharged() const {
    const auto r = reading();
    return r && r->status == "Full";
}

// The result is not capped: 5100 of 5000 gives 102.
std::optional<int> Battery::chargePercent(std::int64_t current, std::int64_t maximum) {
    if (maximum <= 0 || current < 0) return std::nullopt;
    return static_cast<int>(current * 100 / maximum);
}

// Needs both figures, and each comes from a fresh reading of its own.
std::optional<int> Battery::charge() const {
    const auto current = currentCapacity(), maximum = maxCapactiy();
    if (!current || !maximum) return std::nullopt;
    return chargePercent(*current, *maximum);
}

std::string Battery::formatMinutes(std::int64_t minutes) {
    char text[32];
    // Minutes are padded to two digits: 125 becomes "2:05".
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::optional<std::string> Battery::timeRemainingFormatted() const {
    const auto minutes = timeRemaining();
    if (!minutes) return std::nullopt;
    return formatMinutes(*minutes);
}

// Rounds after converting, not before: 251 tenths is 25.1 °C, which gives 26 in Celsius, 78 in
// Fahrenheit (from 77.18) and 299 in Kelvin (from 298.25).
std::optional<double> Battery::temperature(TemperatureUnit unit) const {
    const auto r = reading();
    if (!r || !r->temperatureTenths) return std::nullopt;
    const double celsius = static_cast<double>(*r->temperatureTenths) / 10;
    switch (unit) {
        case TemperatureUnit::Celsius: return std::ceil(celsius);
        case TemperatureUnit::Fahrenheit: return std::ceil(celsius * 1.8 + 32);
        case TemperatureUnit::Kelvin: return std::ceil(celsius + 273.15);
    }
    return std::nullopt;
}

}  // namespace sweepora
