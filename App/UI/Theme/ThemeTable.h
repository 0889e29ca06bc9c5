#pragma once
#include <map>
#include <memory>
#include <string>

#include "App/UI/Theme/MyUI.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora {

// The theme tables `<File Name><colorModel>UI.plist` of the main bundle. The kind of an entry
// follows from case-sensitive substrings of its key: "color" or "font" read a colour, "font" a
// font, "button" a button background, "gradual" gradient stops.
class ThemeTable {
public:
    using Entries = std::map<std::string, MyUI>;

    static MyUI parseEntry(const std::string& key, const platform::PlistValue& value);
    // Every root key of a dictionary; anything else gives no entries.
    static Entries parse(const platform::PlistValue& root);

    // The resource name of the table for an appearance ("Light" or "Dark").
    static std::string resourceName(const std::string& colorModel);
    // The parsed table of the main bundle for an appearance. The resources never change while the
    // program runs, so each table is read once per bundle and kept. A missing or damaged table is
    // reported once and reads as empty.
    static std::shared_ptr<const Entries> load(const std::string& colorModel);
    // The entry of `key`; a key the table lacks gives the default entry and is reported once.
    static MyUI entry(const std::string& colorModel, const std::string& key);
    // Forgets the kept tables (tests that change the bundle's resources).
    static void clearCache();
};

}  // namespace sweepora
