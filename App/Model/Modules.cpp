/*
 * Turns the bundle's feature table into a sorted tree of modules, features and categories and
 * keeps it for the life of the process. Each level has a reader that pulls its keys from a
 * TableEntry and asks isWhole() before it goes on to its children; an entry that fails is dropped
 * by its caller while its siblings stay. Root URLs pass through updateModuleURL on the way in,
 * which puts real folders in place of the markers. modelInfo() holds the one loaded table, and
 * toolKitFinder() answers from it.
 */
#include "App/Model/Modules.h"

#include <algorithm>

#include "App/Model/HomeDirectory.h"
#include "Platform/Foundation/Locations.h"
#include "App/Model/TableReader.h"

namespace sweepora {
namespace {

using platform::PlistValue;

// An unknown type text becomes Status; it does not fail the entry.
ModuleKind moduleKind(const std::string& type) {
    if (type == "Cleaner") return ModuleKind::SizeAndCapacity;
    if (type == "ToolKit") return ModuleKind::Feature;
    return ModuleKind::Status;
}

// The type is optional at this level: readFeature passes an empty text for a missing one, which
// ends as Clean.
FeatureKind featureKind(const std::string& type) {
    if (type == "Similar") return FeatureKind::Similar;
    if (type == "Script") return FeatureKind::Script;
    if (type == "Duplicate") return FeatureKind::Duplicate;
    return FeatureKind::Clean;
}

// The match is exact and case-sensitive, and a text outside the table becomes Clean.
CategoryKind categoryKind(const std::string& type) {
    static const std::pair<const char*, CategoryKind> table[] = {
        {"LargeAndOldFiles", CategoryKind::LargeAndOldFiles},
        {"Localization", CategoryKind::Localization},
        {"SystemCache", CategoryKind::SystemCache},
        {"Battery", CategoryKind::Battery},
        {"Sleep", CategoryKind::Sleep},
        {"DNS", CategoryKind::DNS},
        {"PhotoCache", CategoryKind::PhotoCache},
        {"EmailAttachment", CategoryKind::EmailAttachment},
        {"LargeAndOldFilesLargeThan100", CategoryKind::LargeAndOldFilesLargeThan100},
        {"LargeAndOldFilesBetween5To100", CategoryKind::LargeAndOldFilesBetween5To100},
        {"LargeAndOldFilesOldThan1Year", CategoryKind::LargeAndOldFilesOldThan1Year},
        {"LargeAndOldFilesOldThan30Days", CategoryKind::LargeAndOldFilesOldThan30Days},
        {"WIFISpeed", CategoryKind::WIFISpeed},
        {"WIFISweep", CategoryKind::WIFISweep},
    };
    for (const auto& [text, kind] : table) {
        if (type == text) return kind;
    }
    return CategoryKind::Clean;
}

std::optional<urlInfo> readURL(TableEntry entry) {
    urlInfo root;
    root.state = entry.requiredInteger("status");
    const std::string text = entry.requiredString("url");
    root.type = entry.requiredString("type");
    // The check comes after all three reads, so one load reports each missing or mistyped key and
    // not just the first. The other readers follow the same order.
    if (!entry.isWhole()) return std::nullopt;
    // A text that is no URL still gives an entry, with the file URL of the empty path.
    root.url = platform::URL::fromString(Modules::updateModuleURL(text)).value_or(platform::URL());
    return root;
}

// Holds both halves of a category together until readFeature has sorted them, so that one sort
// orders both lists.
struct Category {
    CategoryURL where;
    CategoryInfo found;
};

std::optional<Category> readCategory(TableEntry entry) {
    Category category;
    CategoryInfo& info = category.found;
    info.finder = entry.requiredInteger("finder");
    info.state = entry.requiredInteger("status");
    info.title = entry.requiredString("title");
    info.image = entry.requiredString("image");
    info.description = entry.requiredString("description");
    info.type = categoryKind(entry.requiredString("type"));
    if (!entry.isWhole()) return std::nullopt;

    category.where.finder = info.finder;
    category.where.icon = info.image;
    if (const auto* urls = entry.optionalArray("urls")) {
        for (std::size_t i = 0; i < urls->size(); ++i) {
            // The index in the name is the position in the table, so "url 2" in a report is the
            // third entry even when an earlier one was dropped.
            if (auto root = readURL(entry.child((*urls)[i], "url " + std::to_string(i)))) category.where.url.push_back(std::move(*root));
        }
    }
    return category;
}

std::optional<FeatureInfo> readFeature(TableEntry entry) {
    FeatureInfo feature;
    feature.finder = entry.requiredInteger("finder");
    feature.state = entry.requiredInteger("status");
    feature.image = entry.requiredString("image");
    feature.title = entry.requiredString("title");
    feature.description = entry.requiredString("description");
    feature.kind = featureKind(entry.optionalString("type").value_or(""));
    if (!entry.isWhole()) return std::nullopt;

    std::vector<Category> categories;
    if (const auto* list = entry.optionalArray("category")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (auto category = readCategory(entry.child((*list)[i], "category " + std::to_string(i)))) categories.push_back(std::move(*category));
        }
    }
    // Both lists come from the same entries in one order, so position i names one category in both.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category& a, const Category& b) { return a.found.finder < b.found.finder; });
    for (auto& category : categories) {
        feature.categoryURL.push_back(std::move(category.where));
        feature.categoryInfo.push_back(std::move(category.found));
    }
    return feature;
}

ModuleInfoPtr readModule(TableEntry entry) {
    auto module = std::make_shared<ModuleInfo>();
    module->finder = entry.requiredInteger("finder");
    module->typeID = entry.requiredString("type");
    module->kind = moduleKind(module->typeID);
    module->title = entry.requiredString("title");
    module->image = entry.requiredString("image");
    module->description = entry.requiredString("description");
    module->version = entry.requiredString("version");
    const auto* features = entry.requiredArray("module");
    // Past this check `features` is not null: requiredArray returns null only for an entry that is
    // no longer whole.
    if (!entry.isWhole()) return nullptr;

    for (std::size_t i = 0; i < features->size(); ++i) {
        if (auto feature = readFeature(entry.child((*features)[i], "feature " + std::to_string(i)))) module->featureInfo.push_back(std::move(*feature));
    }
    return module;
}

}  // namespace

const std::vector<ModuleInfoPtr>& Modules::modelInfo() {
    // The language runs this initialiser once even when threads race to it. A load that came back
    // empty stays empty until the process ends.
    static const std::vector<ModuleInfoPtr> table = getModule();
    return table;
}

// The place counts the loaded features in table order, so the enum's order and the table's must
// agree. A toolkit module too short for the place is passed over.
int64_t Modules::toolKitFinder(ToolKitFeature position) {
    const auto place = static_cast<std::size_t>(position);
    for (const auto& module : modelInfo())
        if (module->kind == ModuleKind::Feature && place < module->featureInfo.size())
            return module->featureInfo[place].finder;
    return -1;
}

std::vector<ModuleInfoPtr> Modules::getModule() {
    std::vector<ModuleInfoPtr> modules;
    const auto table = TableReader::readBundleTable("Feature", PlistValue::Type::Dictionary);
    if (!table) return modules;
    // The root can be dereferenced unchecked because readBundleTable returns only a table whose
    // root has the type asked for. The entries point into `table`, which therefore has to outlive
    // the loop.
    for (const auto& [key, value] : *table->root.asDictionary()) {
        if (auto module = readModule(TableEntry(value, table->path, "module \"" + key + "\""))) modules.push_back(std::move(module));
    }
    std::stable_sort(modules.begin(), modules.end(), [](const ModuleInfoPtr& a, const ModuleInfoPtr& b) { return a->finder < b->finder; });
    return modules;
}

std::string Modules::updateModuleURL(const std::string& url) {
    // A system folder of the table lies below the fixture root when one is set.
    if (url.starts_with("file:///") && !platform::Locations::root().empty())
        if (const auto parsed = platform::URL::fromString(url))
            return platform::URL::fileURLWithPath(platform::Locations::systemPath(parsed->path())).absoluteString();
    static const std::string homeMarker = "file://~/";
    static const std::string placeMarker = "file://{";
    std::string result;
    std::size_t from = 0;
    while (from < url.size()) {
        const std::size_t home = url.find(homeMarker, from);
        const std::size_t place = url.find(placeMarker, from);
        // npos is the largest size_t, so the minimum is the nearer marker found, and npos only
        // when there is neither.
        const std::size_t at = std::min(home, place);
        if (at == std::string::npos) break;
        std::optional<std::string> folder;
        std::size_t end = at;
        if (at == home) {
            folder = userHomeDirectory();
            end = at + homeMarker.size();
        } else {
            const std::size_t close = url.find("}/", at + placeMarker.size());
            if (close != std::string::npos)
                folder = platform::Locations::named(std::string_view(url).substr(at + placeMarker.size(), close - at - placeMarker.size()));
            // Without a closing "}/" this sum wraps around, but `folder` is then empty and `end`
            // is never read.
            end = close + 2;
        }
        // An unknown place is copied as far as its opening brace and the search goes on behind it.
        // That keeps the loop moving forward and still finds a marker later in the text.
        if (!folder) {
            result.append(url, from, at + placeMarker.size() - from);
            from = at + placeMarker.size();
            continue;
        }
        // The folder goes in percent-encoded, so that a path with blanks or non-ASCII bytes still
        // parses as a URL whose path is exactly that folder.
        result.append(url, from, at - from).append(platform::URL::fileURLWithPath(*folder + "/").absoluteString());
        from = end;
    }
    return result.append(url, std::min(from, url.size()));
}

}  // namespace sweepora
