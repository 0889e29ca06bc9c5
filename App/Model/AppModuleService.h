#pragma once
#include <optional>
#include <string>

namespace platform {
class Bundle;
}

namespace sweepora::AppModuleService {

// The product key, the Info.plist value "File Name" of the main bundle (prefix of the bundle's table
// names), read on first access and kept. Empty when the key is missing or not a text: that damage is
// reported once and no product is made up, so every table named after it is then missing too.
const std::string& fileName();

// The brand key, the Info.plist value "Company" of the main bundle, read like fileName() and
// independently of it; empty when damaged, so no brand test matches.
const std::string& companyName();

// The user-defaults key of the language chosen in the application, and that language as stored
// ("ja", "zh-Hant"); none before one was stored.
const std::string& languageKey();
std::optional<std::string> chosenLanguage();

// The main bundle's identifier; the product's own when the bundle gives none, so that its settings and
// caches always have the same home.
std::string bundleIdentifier();

// The text value of `key` in the bundle's Info.plist, as it stands; nothing when the bundle has no
// such text value (reported once).
std::optional<std::string> infoText(const platform::Bundle& bundle, const std::string& key);

// The same expansion of "file://~/" as Modules::updateModuleURL.
std::string updateModuleURL(const std::string& url);

}  // namespace sweepora::AppModuleService
