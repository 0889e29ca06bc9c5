/*
 * Finds, reads and checks the bundle's property-list tables and reports what is wrong with them. A
 * suffix leads to a path, the path to bytes, and the bytes to a parsed root, which is shared as
 * long as the file's bytes stay the same and its place in the list lasts; then the root's type is
 * checked. TableEntry wraps one dictionary of the tree: a required read that fails reports and
 * marks the entry as not whole, while an optional read stays silent. An entry points into the
 * parsed tree, so the tree must outlive it.
 */
#include "App/Model/TableReader.h"

#include <list>
#include <memory>
#include <mutex>

#include "App/Model/AppModuleService.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PlistBounds.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

using platform::PlistValue;

// The article belongs to the text, since the reports put it straight after "holds", "is" or "is
// not".
const char* typeName(PlistValue::Type type) {
    switch (type) {
        case PlistValue::Type::Boolean: return "a Boolean";
        case PlistValue::Type::Integer: return "an integer";
        case PlistValue::Type::Real: return "a real";
        case PlistValue::Type::String: return "a string";
        case PlistValue::Type::Data: return "data";
        case PlistValue::Type::Date: return "a date";
        case PlistValue::Type::Array: return "an array";
        case PlistValue::Type::Dictionary: return "a dictionary";
    }
    return "a value";
}

// Tables are read at every access, and some several times a second (a popover's captions):
// parsing costs far more than reading, so a table whose bytes are as last read answers what they
// parsed to. The last few tables are kept.
std::shared_ptr<const PlistValue> parsed(const std::string& path) {
    struct Kept {
        std::string path, bytes;
        std::shared_ptr<const PlistValue> root;
    };
    static std::mutex lock;
    static std::list<Kept> kept;
    constexpr std::size_t keptTables = 8;
    auto bytes = platform::FileManager::contentsOfFile(path, platform::PlistBounds::maxBytes + 1);
    if (!bytes) return nullptr;
    {
        const std::lock_guard guard(lock);
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            // The whole contents are compared, so an edit that keeps the file's size is still
            // noticed.
            if (it->path != path || it->bytes != *bytes) continue;
            // Moves the hit to the front, which keeps the list in order of last use. Splicing
            // leaves `it` valid for the return below.
            kept.splice(kept.begin(), kept, it);
            return it->root;
        }
    }
    auto value = platform::PropertyList::fromBytes(*bytes);
    if (!value) return nullptr;
    auto root = std::make_shared<const PlistValue>(std::move(*value));
    // Parsing runs outside the lock, so a slow table does not hold up readers of others. Two
    // threads may then parse the same file, and the later one's result is kept.
    const std::lock_guard guard(lock);
    // Drops the older contents of this path, so a path has at most one place in the list.
    std::erase_if(kept, [&](const Kept& k) { return k.path == path; });
    kept.push_front({path, std::move(*bytes), root});
    // The table unused the longest goes first; a caller still holding its root keeps that root
    // alive.
    if (kept.size() > keptTables) kept.pop_back();
    return root;
}

}  // namespace

void TableReader::report(const std::string& table, const std::string& problem) {
    const std::string message = "Damaged installation: " + table + ": " + problem;
    // The message is its own key, so a problem met at every read is logged once while a different
    // one still shows.
    platform::SystemLog::logOnce(message, message);
}

std::optional<std::string> TableReader::text(const PlistValue& value) {
    if (value.type() != PlistValue::Type::String) return std::nullopt;
    return value.asString();
}

std::optional<int64_t> TableReader::integer(const PlistValue& value) {
    // Strict by type: a real 1.0 or a Boolean is refused, not converted to 1.
    if (value.type() != PlistValue::Type::Integer) return std::nullopt;
    return value.asInteger();
}

std::shared_ptr<const PlistValue> TableReader::sharedTable(const std::string& path, PlistValue::Type rootType) {
    auto root = parsed(path);
    if (!root) {
        report(path, "not a readable property list");
        return nullptr;
    }
    // Callers rely on this check when they dereference asDictionary() without testing it.
    if (root->type() != rootType) {
        report(path, std::string("the root is not ") + typeName(rootType));
        return nullptr;
    }
    return root;
}

std::optional<TableReader::Table> TableReader::readTable(const std::string& path, PlistValue::Type rootType) {
    const auto root = sharedTable(path, rootType);
    if (!root) return std::nullopt;
    return Table{path, *root};
}

std::optional<std::string> TableReader::bundleTablePath(const std::string& suffix) {
    const std::string& product = AppModuleService::fileName();
    if (product.empty()) {
        // The missing product key is reported where it is read; the table has no name without it.
        report(suffix + " table", "cannot be named without the product key \"File Name\"");
        return std::nullopt;
    }
    const auto bundle = platform::Bundle::mainBundle();
    const auto path = bundle->pathForResource(product + suffix, "plist");
    if (!path) report(product + suffix + ".plist", "missing from " + bundle->resourcePath());
    // An empty path has already been reported here, so the callers just pass the failure on.
    return path;
}

std::optional<TableReader::Table> TableReader::readBundleTable(const std::string& suffix, PlistValue::Type rootType) {
    const auto path = bundleTablePath(suffix);
    if (!path) return std::nullopt;
    return readTable(*path, rootType);
}

std::shared_ptr<const PlistValue> TableReader::sharedBundleTable(const std::string& suffix, PlistValue::Type rootType) {
    const auto path = bundleTablePath(suffix);
    return path ? sharedTable(*path, rootType) : nullptr;
}

// `whole_` is set from `dictionary_`, which therefore has to be declared before it. The body uses
// the members because the parameters have been moved from.
TableEntry::TableEntry(const PlistValue& value, std::string table, std::string where)
    : dictionary_(value.asDictionary()), table_(std::move(table)), where_(std::move(where)), whole_(dictionary_ != nullptr) {
    if (!dictionary_) TableReader::report(table_, where_ + ": is " + typeName(value.type()) + ", not a dictionary");
}

const PlistValue* TableEntry::lookup(const std::string& key) const {
    // An entry that is no dictionary answers as if it lacked every key.
    if (!dictionary_) return nullptr;
    const auto found = dictionary_->find(key);
    return found == dictionary_->end() ? nullptr : &found->second;
}

// Marks the entry but does not stop the reading, so its other faults are reported in the same
// pass.
void TableEntry::fail(const std::string& problem) {
    whole_ = false;
    TableReader::report(table_, where_ + ": " + problem);
}

const PlistValue* TableEntry::requiredValue(const std::string& key) {
    const PlistValue* value = lookup(key);
    // Without a dictionary the constructor has already reported the entry, so its keys are not
    // reported one by one.
    if (!value && dictionary_) fail("missing key \"" + key + "\"");
    return value;
}

// The empty text returned on failure is also a possible real value; only isWhole() tells them
// apart.
std::string TableEntry::requiredString(const std::string& key) {
    const PlistValue* value = requiredValue(key);
    if (!value) return {};
    if (auto text = TableReader::text(*value)) return *text;
    fail("key \"" + key + "\" holds " + typeName(value->type()) + ", not a string");
    return {};
}

// Here too, 0 may be real or a failure, so callers ask isWhole() before using the number.
int64_t TableEntry::requiredInteger(const std::string& key) {
    const PlistValue* value = requiredValue(key);
    if (!value) return 0;
    if (auto number = TableReader::integer(*value)) return *number;
    fail("key \"" + key + "\" holds " + typeName(value->type()) + ", not an integer");
    return 0;
}

// Null is returned only when the entry is not whole, so a caller that has checked isWhole() may
// dereference the result.
const PlistValue::Array* TableEntry::requiredArray(const std::string& key) {
    const PlistValue* value = requiredValue(key);
    if (!value) return nullptr;
    if (const auto* array = value->asArray()) return array;
    fail("key \"" + key + "\" holds " + typeName(value->type()) + ", not an array");
    return nullptr;
}

const PlistValue* TableEntry::optionalValue(const std::string& key) const { return lookup(key); }

// A value of another type reads like a missing key, with no report, and the entry stays whole. The
// optional reads below do the same.
std::optional<std::string> TableEntry::optionalString(const std::string& key) const {
    const PlistValue* value = lookup(key);
    return value ? TableReader::text(*value) : std::nullopt;
}

std::optional<int64_t> TableEntry::optionalInteger(const std::string& key) const {
    const PlistValue* value = lookup(key);
    return value ? TableReader::integer(*value) : std::nullopt;
}

const PlistValue::Array* TableEntry::optionalArray(const std::string& key) const {
    const PlistValue* value = lookup(key);
    return value ? value->asArray() : nullptr;
}

TableEntry TableEntry::child(const PlistValue& value, const std::string& what) const {
    // The place grows with each level, as in: module "x", feature 0, category 2. A child keeps its
    // own whole flag, so a damaged one does not spoil its parent.
    return TableEntry(value, table_, where_ + ", " + what);
}

}  // namespace sweepora
