/*
 * Reads the battery and the external supplies from small text files in sysfs, opening them anew on
 * each call. A caller gets a folder from findBattery and passes it to read with the same root; the
 * empty string that stands for no battery gives no reading there. Two helpers turn a file into
 * text or a number, and a file that cannot be read becomes an empty string or an absent value, so
 * a driver that reports only charge or only energy still gives a usable reading.
 */
#include "Platform/System/PowerSupply.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <vector>

#include "Platform/Foundation/FileManager.h"

namespace platform {
namespace {

std::string text(const std::string& path) {
    std::string value = FileManager::contentsOfFile(path).value_or(std::string());
    if (const auto end = value.find('\n'); end != std::string::npos) value.resize(end);
    return value;
}

// Parsing stops at the first character that is no digit, so the closing newline does no harm:
// "85\n" gives 85. Leading blanks are skipped by hand because from_chars does not accept them.
std::optional<std::int64_t> number(const std::string& path) {
    const auto contents = FileManager::contentsOfFile(path);
    if (!contents) return std::nullopt;
    const char* at = contents->data();
    const char* end = at + contents->size();
    while (at != end && std::isspace(static_cast<unsigned char>(*at))) ++at;
    std::int64_t value = 0;
    if (std::from_chars(at, end, value).ec != std::errc()) return std::nullopt;
    return value;
}

std::vector<std::string> supplies(const std::string& sysRoot) {
    std::vector<std::string> folders;
    std::error_code error;
    // With `error` passed, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(sysRoot + "/class/power_supply", error))
        folders.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes findBattery's choice repeatable, BAT0 before
    // BAT1.
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

std::string PowerSupply::findBattery(const std::string& sysRoot) {
    for (const auto& folder : supplies(sysRoot)) {
        if (text(folder + "/type") != "Battery" || text(folder + "/scope") == "Device") continue;
        // A supply without a readable "present" file counts as present; only an explicit 0 rules
        // it out.
        if (number(folder + "/present").value_or(1) == 0) continue;
        return folder;
    }
    return {};
}

std::optional<BatteryReading> PowerSupply::read(const std::string& batteryFolder, const std::string& sysRoot) {
    std::error_code error;
    if (batteryFolder.empty() || !std::filesystem::is_directory(batteryFolder, error)) return std::nullopt;
    const auto at = [&](const char* name) { return number(batteryFolder + "/" + name); };
    BatteryReading r;
    r.chargeNow = at("charge_now");
    r.chargeFull = at("charge_full");
    r.chargeFullDesign = at("charge_full_design");
    r.energyNow = at("energy_now");
    r.energyFull = at("energy_full");
    r.energyFullDesign = at("energy_full_design");
    r.voltageMinDesign = at("voltage_min_design");
    r.currentNow = at("current_now");
    r.powerNow = at("power_now");
    r.capacityPercent = at("capacity");
    r.cycleCount = at("cycle_count");
    r.timeToEmpty = at("time_to_empty_now");
    r.timeToFull = at("time_to_full_now");
    r.temperatureTenths = at("temp");
    r.status = text(batteryFolder + "/status");
    for (const auto& folder : supplies(sysRoot)) {
        const std::string type = text(folder + "/type");
        // rfind from position 0 tests for a prefix, so "USB_C" counts as well as "USB". Without a
        // readable "online" the supply counts as offline.
        if ((type == "Mains" || type.rfind("USB", 0) == 0) && number(folder + "/online").value_or(0) == 1)
            r.externalPower = true;
    }
    return r;
}

}  // namespace platform
