#include "App/Model/SettingInfo.h"

#include "App/Model/TableReader.h"

namespace sweepora {

std::map<std::string, std::string> SettingInfo::AllSettings() {
    std::map<std::string, std::string> settings;
    const auto table = TableReader::readBundleTable("Setting", platform::PlistValue::Type::Dictionary);
    if (!table) return settings;
    for (const auto& [key, value] : *table->root.asDictionary()) {
        if (auto text = TableReader::text(value)) {
            settings.emplace(key, std::move(*text));
        } else {
            TableReader::report(table->path, "the value of \"" + key + "\" is not a string");
        }
    }
    return settings;
}

std::string SettingInfo::valueOf(const std::string& key) {
    auto settings = AllSettings();
    const auto found = settings.find(key);
    return found == settings.end() ? key : std::move(found->second);
}

}  // namespace sweepora
