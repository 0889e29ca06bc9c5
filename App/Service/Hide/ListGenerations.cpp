/*
 * Keeps two things in the app's settings: a dictionary from each vault's salt, written as hex, to
 * the newest generation of its list, and the vault folder's identity as "device:inode" text. Both
 * ways of changing a generation go through one read, compare and write helper and differ only in
 * the test they hand it. Whether an opened list was behind is held in process memory alone, so it
 * starts as false at every launch.
 */
#include "App/Service/Hide/ListGenerations.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "App/Model/AppModuleService.h"
#include "Platform/Foundation/HexText.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/System/SystemLog.h"

namespace sweepora::vault {
namespace {

constexpr const char* generationsKey = "HideListGenerations";
constexpr const char* folderKey = "HideVaultFolder";

std::string saltKey(const platform::Salt& salt) { return platform::hexText(salt.data(), salt.size()); }

// The way back from saltKey. A key of another length or with anything but lower-case hex digits
// gives no salt, so rememberedSalts passes over it. The pair "a3" becomes 10 * 16 + 3 = 163.
std::optional<platform::Salt> saltOf(const std::string& key) {
    platform::Salt salt;
    if (key.size() != salt.size() * 2) return std::nullopt;
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const int high = digit(key[2 * i]), low = digit(key[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        salt[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return salt;
}

// A missing value and one that is not a dictionary both come back empty, so a caller that must
// tell a failed read from no lists has to ask readError as well.
platform::PlistValue::Dictionary remembered(const platform::UserDefaults& defaults) {
    const auto stored = defaults.object(generationsKey);
    const auto* dictionary = stored ? stored->asDictionary() : nullptr;
    return dictionary ? *dictionary : platform::PlistValue::Dictionary{};
}

platform::PlistValue::Dictionary remembered(std::error_code* unreadable) {
    const platform::UserDefaults defaults(AppModuleService::bundleIdentifier());
    auto stored = remembered(defaults);
    if (unreadable) *unreadable = defaults.readError();
    return stored;
}

std::uint64_t generationOf(const platform::PlistValue::Dictionary& stored, const std::string& key) {
    const auto known = stored.find(key);
    // No entry, or one that is not an integer, counts as generation 0.
    return known == stored.end() ? 0 : static_cast<std::uint64_t>(known->second.asInteger().value_or(0));
}

// Keeps `generation` for the vault of `salt` when `replaces` says so of the one remembered; the
// settings are read once for both.
template <typename Replaces>
void keepIf(const platform::Salt& salt, std::uint64_t generation, Replaces replaces) {
    platform::UserDefaults defaults(AppModuleService::bundleIdentifier());
    auto stored = remembered(defaults);
    const auto key = saltKey(salt);
    // The whole dictionary is written back, so going on after a failed read would replace the
    // generations of all other vaults with this single one.
    if (defaults.readError() || !replaces(generationOf(stored, key))) return;
    stored[key] = static_cast<std::int64_t>(generation);
    if (!defaults.set(generationsKey, std::move(stored)))
        platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list's generation could not be kept");
}

bool& behind() {
    static bool opened = false;
    return opened;
}

}  // namespace

std::uint64_t newestGeneration(const platform::Salt& salt, std::error_code* unreadable) {
    return generationOf(remembered(unreadable), saltKey(salt));
}

void recordGeneration(const platform::Salt& salt, std::uint64_t generation) {
    // With 7 remembered, 8 is written while 7 and 5 leave the settings untouched.
    keepIf(salt, generation, [&](std::uint64_t newest) { return generation > newest; });
}

void acceptGeneration(const platform::Salt& salt, std::uint64_t generation) {
    // With 7 remembered, 5 is written too; only an equal 7 saves the write.
    keepIf(salt, generation, [&](std::uint64_t newest) { return generation != newest; });
}

std::vector<platform::Salt> rememberedSalts(std::error_code* unreadable) {
    std::vector<std::pair<std::int64_t, platform::Salt>> known;
    // A value that is not an integer counts as -1: its salt is still returned, but after those
    // with a generation of 0 or more.
    for (const auto& [key, value] : remembered(unreadable))
        if (const auto salt = saltOf(key)) known.emplace_back(value.asInteger().value_or(-1), *salt);
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<platform::Salt> salts;
    for (const auto& [generation, salt] : known) salts.push_back(salt);
    return salts;
}

void recordFolder(std::uint64_t device, std::uint64_t inode) {
    const auto identity = std::to_string(device) + ":" + std::to_string(inode);
    platform::UserDefaults defaults(AppModuleService::bundleIdentifier());
    if (defaults.stringForKey(folderKey) != identity && !defaults.set(folderKey, identity))
        platform::SystemLog::write(platform::SystemLog::Level::error, "The vault folder's identity could not be kept");
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> recordedFolder() {
    const auto identity = platform::UserDefaults(AppModuleService::bundleIdentifier()).stringForKey(folderKey);
    // A missing string takes the same way out as one without a colon.
    const auto colon = identity ? identity->find(':') : std::string::npos;
    if (colon == std::string::npos) return std::nullopt;
    // stoull throws when a half has no leading number or does not fit, and such text counts as no
    // folder recorded. "12:34" gives the pair 12 and 34.
    try {
        return std::pair{std::stoull(identity->substr(0, colon)), std::stoull(identity->substr(colon + 1))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void noteOpenedBehind() { behind() = true; }

// The vault check reads this flag to decide whether a clear file listed as encrypted in place was
// shown since, so clearing it before the entries are settled would change that decision.
void noteListSaved() { behind() = false; }

bool openedBehind() { return behind(); }

}  // namespace sweepora::vault
