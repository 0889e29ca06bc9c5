#pragma once
#include <map>
#include <string>

namespace sweepora {

// The brand's wording and links: `<File Name>Setting.plist` maps a default English text or a setting
// name ("product_name", "<Company>help_link") to the brand's text.
class SettingInfo {
public:
    // The whole table, read from the bundle afresh on every access, so a changed resource shows at
    // once. Entries whose value is not a text are left out. A missing or damaged table reads as empty.
    static std::map<std::string, std::string> AllSettings();

    // The brand's text for `key`, or `key` itself when the table has none.
    static std::string valueOf(const std::string& key);
};

}  // namespace sweepora
