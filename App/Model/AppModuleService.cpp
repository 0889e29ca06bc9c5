/*
 * Reads texts from a bundle's Info.plist and derives the product's keys from them. The main
 * bundle's values pass through one helper that turns a failed read into an empty text, and
 * function-local statics keep them, so they stay the same for the whole run.
 */
#include "App/Model/AppModuleService.h"

#include "App/Model/Modules.h"
#include "App/Model/TableReader.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"

namespace sweepora::AppModuleService {
namespace {

std::string mainBundleText(const std::string& key) {
    return infoText(*platform::Bundle::mainBundle(), key).value_or(std::string());
}

}  // namespace

std::optional<std::string> infoText(const platform::Bundle& bundle, const std::string& key) {
    const std::string table = bundle.bundlePath() + "/Contents/Info.plist";
    const auto* value = bundle.objectForInfoDictionaryKey(key);
    if (!value) {
        TableReader::report(table, "missing key \"" + key + "\"");
        return std::nullopt;
    }
    auto text = TableReader::text(*value);
    if (!text) TableReader::report(table, "key \"" + key + "\" is not a string");
    return text;
}

const std::string& fileName() {
    static const std::string value = mainBundleText("File Name");
    return value;
}

const std::string& companyName() {
    static const std::string value = mainBundleText("Company");
    return value;
}

const std::string& languageKey() {
    // Building the key reads the product key first: "Abc" gives "AbcSwitchLanguageService", and an
    // empty product key leaves just the suffix.
    static const std::string key = fileName() + "SwitchLanguageService";
    return key;
}

std::optional<std::string> chosenLanguage() { return platform::UserDefaults::standard()->stringForKey(languageKey()); }

std::string bundleIdentifier() {
    const auto identifier = platform::Bundle::mainBundle()->bundleIdentifier();
    // An identifier that is present but empty counts as none.
    return identifier && !identifier->empty() ? *identifier : std::string("com.velmora.Sweepora");
}

std::string updateModuleURL(const std::string& url) { return Modules::updateModuleURL(url); }

}  // namespace sweepora::AppModuleService
