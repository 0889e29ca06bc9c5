#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/PlistValue.h"

namespace sweepora {

// Reading the tables that ship in the bundle. They are part of the installation, so a missing or
// damaged one is a damaged installation, handled by one rule everywhere:
//   - nothing crashes and no value is made up;
//   - an entry (module, feature, category, location) that lacks a mandatory key, holds one of another
//     type or is not a dictionary is left out, with everything it holds; its siblings stay;
//   - a table that is missing or whose root has the wrong type yields no entries;
//   - each problem is written to the system log once per process, naming the file, the entry and the
//     key, so a damaged installation is visible without flooding the log on every read.
class TableReader {
public:
    struct Table {
        std::string path;
        platform::PlistValue root;
    };

    // The bundle resource `<File Name><suffix>.plist` when it exists, parses and has the root type
    // `rootType`; otherwise nothing, the problem reported.
    static std::optional<Table> readBundleTable(const std::string& suffix, platform::PlistValue::Type rootType);
    // The same for the table file at `path`.
    static std::optional<Table> readTable(const std::string& path, platform::PlistValue::Type rootType);
    // The same roots, shared: a table whose bytes are as last read gives the very value it gave then.
    static std::shared_ptr<const platform::PlistValue> sharedBundleTable(const std::string& suffix,
                                                                         platform::PlistValue::Type rootType);

    // Writes "Damaged installation: <table>: <problem>" once per process.
    static void report(const std::string& table, const std::string& problem);

    // The value as a text or an integer; nothing for a value of another type.
    static std::optional<std::string> text(const platform::PlistValue& value);
    static std::optional<int64_t> integer(const platform::PlistValue& value);

private:
    static std::optional<std::string> bundleTablePath(const std::string& suffix);
    static std::shared_ptr<const platform::PlistValue> sharedTable(const std::string& path, platform::PlistValue::Type rootType);
};

// One entry of a table, read key by key. A mandatory key that is missing or of another type is
// reported and makes the entry not whole; optional keys answer nothing without a report.
class TableEntry {
public:
    // `where` names the entry in reports, e.g. "module \"Clean\", feature 2".
    TableEntry(const platform::PlistValue& value, std::string table, std::string where);

    bool isWhole() const { return whole_; }
    const std::string& where() const { return where_; }

    std::string requiredString(const std::string& key);
    int64_t requiredInteger(const std::string& key);
    // Null when missing or not an array (reported).
    const platform::PlistValue::Array* requiredArray(const std::string& key);
    const platform::PlistValue* requiredValue(const std::string& key);

    std::optional<std::string> optionalString(const std::string& key) const;
    std::optional<int64_t> optionalInteger(const std::string& key) const;
    const platform::PlistValue::Array* optionalArray(const std::string& key) const;
    const platform::PlistValue* optionalValue(const std::string& key) const;

    // A child entry of this one, named "<this entry>, <what>" in reports.
    TableEntry child(const platform::PlistValue& value, const std::string& what) const;

private:
    const platform::PlistValue::Dictionary* dictionary_;
    std::string table_;
    std::string where_;
    bool whole_;

    const platform::PlistValue* lookup(const std::string& key) const;
    void fail(const std::string& problem);
};

}  // namespace sweepora
