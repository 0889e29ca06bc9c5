#include "App/Model/SettingInfo.h"

#include "App/Model/TableReader.h"

namespace sweepora {

std::map<std::string, std::string> SettingInfo::AllSettings() {
    std::map<std::string, std::string> settings;
    const auto table = TableReader::readBundleTable("Setting", platform::PlistValue::Type::Dictionary);
    if (!table) return settings;
    // An entry without a text is simply absent: its key is answered as it stands.
    for (const auto& [key, value] : *table->root.asDictionary()) {
        if (auto text = TableReader::text(value)) settings.emplace(key, std::move(*text));
    }
    return settings;
}

std::string SettingInfo::valueOf(const std::string& key) {
    auto settings = AllSettings();
    const auto found = settings.find(key);
    return found == settings.end() ? key : std::move(found->second);
}

}  // namespace sweepora
