#include "App/Model/SettingInfo.h"

#include "App/Model/TableReader.h"

#include <memory>
#include <mutex>

namespace sweepora {

namespace {

using Settings = std::map<std::string, std::string>;

// The texts of the table as read now; a table read unchanged gives the texts made of it last time.
std::shared_ptr<const Settings> currentSettings() {
    static std::mutex lock;
    static std::shared_ptr<const platform::PlistValue> madeFrom;
    static std::shared_ptr<const Settings> made;
    const auto table = TableReader::sharedBundleTable("Setting", platform::PlistValue::Type::Dictionary);
    const std::lock_guard guard(lock);
    if (!table) return std::make_shared<const Settings>();
    if (table == madeFrom) return made;
    auto settings = std::make_shared<Settings>();
    // An entry without a text is simply absent: its key is answered as it stands.
    for (const auto& [key, value] : *table->asDictionary())
        if (auto text = TableReader::text(value)) settings->emplace(key, std::move(*text));
    madeFrom = table;
    made = std::move(settings);
    return made;
}

}  // namespace

std::map<std::string, std::string> SettingInfo::AllSettings() { return *currentSettings(); }

std::string SettingInfo::valueOf(const std::string& key) {
    const auto settings = currentSettings();
    const auto found = settings->find(key);
    return found == settings->end() ? key : found->second;
}

}  // namespace sweepora
