/*
 * Reads appearance tables from property lists and hands out their entries as MyUI values. entry()
 * asks load() for the table; load() looks in a process-wide cache and on a miss has read() find
 * and parse the file, with an empty table as the result when that fails. parse() turns each root
 * key into an entry through parseEntry(), where substrings of the key decide which fields are
 * read. A missing file, key or number ends in a default value, not in an error.
 */
#include "App/UI/Theme/ThemeTable.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "App/Model/AppModuleService.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

using platform::PlistValue;

namespace {

bool contains(const std::string& key, const char* part) { return key.find(part) != std::string::npos; }

// A whole number; a real without a fractional part counts as one. Other types count as absent.
std::optional<double> wholeNumber(const PlistValue* value) {
    if (!value) return std::nullopt;
    if (auto integer = value->asInteger()) return static_cast<double>(*integer);
    // The finite check is needed because trunc(infinity) equals infinity and would pass as whole.
    // A real 12.0 reads as 12, while 12.5 counts as absent, so the caller's fallback applies.
    if (auto real = value->asReal(); real && std::isfinite(*real) && std::trunc(*real) == *real) return *real;
    return std::nullopt;
}

std::optional<double> number(const PlistValue* value) {
    if (!value) return std::nullopt;
    if (auto integer = value->asInteger()) return static_cast<double>(*integer);
    return value->asReal();
}

double wholeOr(const PlistValue& entry, const char* key, double fallback) {
    return wholeNumber(entry.find(key)).value_or(fallback);
}

double numberOr(const PlistValue& entry, const char* key, double fallback) {
    return number(entry.find(key)).value_or(fallback);
}

// The whole components "<prefix>red", "<prefix>green", "<prefix>blue" (0 when absent) and the number
// "<prefix>alpha".
std::tuple<double, double, double, double> rgba(const PlistValue& entry, const std::string& prefix,
                                                double alphaFallback) {
    const auto whole = [&](const char* name) { return wholeOr(entry, (prefix + name).c_str(), 0); };
    // Alpha alone may be fractional: an alpha of 0.5 is kept, whereas a red of 127.5 is not whole
    // and becomes 0.
    return {whole("red"), whole("green"), whole("blue"), numberOr(entry, (prefix + "alpha").c_str(), alphaFallback)};
}

// The mutex guards the map, not the tables: those are const and shared, so a caller can go on
// reading one after the lock is released or the cache is cleared.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ThemeTable::Entries>> tables;  // by bundle and name
};

Cache& cache() {
    static Cache instance;
    return instance;
}

std::shared_ptr<const ThemeTable::Entries> read(const platform::Bundle& bundle, const std::string& name) {
    const auto path = bundle.pathForResource(name, "plist");
    if (!path) {
        platform::SystemLog::logOnce("theme-missing:" + name, "The theme table " + name + ".plist is missing");
        // An empty table instead of null, so load() keeps it: the file is not looked for again
        // until clearCache(), and entry() needs no null check.
        return std::make_shared<ThemeTable::Entries>();
    }
    const auto root = platform::PropertyList::readFile(*path);
    if (!root || !root->asDictionary()) {
        platform::SystemLog::logOnce("theme-damaged:" + name, "The theme table " + *path + " is not a dictionary");
        return std::make_shared<ThemeTable::Entries>();
    }
    return std::make_shared<ThemeTable::Entries>(ThemeTable::parse(*root));
}

}  // namespace

MyUI ThemeTable::parseEntry(const std::string& key, const PlistValue& value) {
    MyUI ui;
    // The four kinds are tested independently, so one key can fill several groups: "buttonfont"
    // reads text colour, font and background, while "Button" matches none of them.
    if (contains(key, "color") || contains(key, "font")) {
        std::tie(ui.red, ui.green, ui.blue, ui.alpha) = rgba(value, "", 1.0);
    }
    if (contains(key, "font")) {
        const PlistValue* name = value.find("name");
        // A font entry without a string name gets Times-Roman; MyUI's own default name survives
        // only where the key lacks "font".
        ui.name = name && name->asString() ? *name->asString() : "Times-Roman";
        ui.size = numberOr(value, "size", 12.0);
        ui.weight = static_cast<std::int64_t>(wholeOr(value, "weight", 12));
    }
    if (contains(key, "button")) {
        // The fallback alpha is 0 here but 1 for text, so a button entry without "balpha" has a
        // fully transparent background.
        std::tie(ui.bred, ui.bgreen, ui.bblue, ui.balpha) = rgba(value, "b", 0);
    }
    if (contains(key, "gradual")) {
        const PlistValue* colors = value.find("colors");
        if (const auto* stops = colors ? colors->asArray() : nullptr) {
            for (const PlistValue& stop : *stops) {
                if (!stop.asDictionary()) continue;
                ui.gradual.push_back({wholeOr(stop, "red", 0), wholeOr(stop, "green", 0), wholeOr(stop, "blue", 0),
                                      wholeOr(stop, "alpha", 0)});
            }
        }
    }
    return ui;
}

ThemeTable::Entries ThemeTable::parse(const PlistValue& root) {
    Entries entries;
    if (const auto* dictionary = root.asDictionary())
        for (const auto& [key, value] : *dictionary) entries.emplace(key, parseEntry(key, value));
    return entries;
}

std::string ThemeTable::resourceName(const std::string& colorModel) {
    return AppModuleService::fileName() + colorModel + "UI";
}

std::shared_ptr<const ThemeTable::Entries> ThemeTable::load(const std::string& colorModel) {
    const auto bundle = platform::Bundle::mainBundle();
    const std::string name = resourceName(colorModel);
    // The bundle path is part of the key, so tables of the same name in different bundles stay
    // apart.
    const std::string cacheKey = bundle->bundlePath() + '\n' + name;
    Cache& kept = cache();
    // Held through the read as well: when two threads are the first to ask for a table, one reads
    // the file and the other waits, then finds it kept.
    std::lock_guard lock(kept.mutex);
    auto& table = kept.tables[cacheKey];
    if (!table) table = read(*bundle, name);
    return table;
}

MyUI ThemeTable::entry(const std::string& colorModel, const std::string& key) {
    const auto table = load(colorModel);
    if (const auto found = table->find(key); found != table->end()) return found->second;
    platform::SystemLog::logOnce("theme-key:" + resourceName(colorModel) + ":" + key,
                                 "The theme table " + resourceName(colorModel) + " has no entry " + key);
    return MyUI{};
}

void ThemeTable::clearCache() {
    Cache& kept = cache();
    std::lock_guard lock(kept.mutex);
    kept.tables.clear();
}

}  // namespace sweepora
