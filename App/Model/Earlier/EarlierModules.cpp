/*
 * Turns the earlier module table into records, keeps them in one list for the whole run, and works
 * out and changes the selection held in them. Reading goes from module to category to location,
 * and an entry that lacks a required value is dropped at its own level. The selection functions
 * address that shared list by position and check each position before use. The tri-state rules
 * themselves come from the shared tristate helpers.
 */
#include "App/Model/Earlier/EarlierModules.h"

#include <algorithm>

#include "App/Model/Modules.h"
#include "App/Model/TableReader.h"
#include "App/Model/TriState.h"

namespace sweepora::AppModuleService {
namespace {

using platform::PlistValue;

// Tells the shared tri-state code which members of a node hold its selection and its children.
constexpr tristate::Fields<FolderInfo> nodeFields{&FolderInfo::checked, &FolderInfo::children};

// True for an empty array, whatever type is asked for.
bool allOfType(const PlistValue::Array& values, PlistValue::Type type) {
    return std::all_of(values.begin(), values.end(), [type](const PlistValue& v) { return v.type() == type; });
}

// Reports the location dictionaries that lack a key; they are left out of the category.
void reportIncompleteLocations(TableEntry& category, const PlistValue* value, const std::string& key) {
    if (!value) return;
    auto check = [&](const PlistValue& location, const std::string& what) {
        // Only a dictionary can fail to give a location, so the conversion itself serves as the
        // test. The required reads below are made for their reports; their results are dropped.
        if (location.type() == PlistValue::Type::Dictionary && !updateModuleURLFormat(location)) {
            TableEntry entry = category.child(location, what);
            entry.requiredString("url");
            entry.requiredString("type");
            entry.requiredInteger("checked");
        }
    };
    if (const auto* list = value->asArray()) {
        // An array that isn't all dictionaries is not checked item by item, because a mixed one
        // gives no locations at all and one of texts has no keys to lack.
        if (!allOfType(*list, PlistValue::Type::Dictionary)) return;
        for (std::size_t i = 0; i < list->size(); ++i) check((*list)[i], key + " " + std::to_string(i));
    } else {
        check(*value, key);
    }
}

std::optional<Category> readCategory(TableEntry entry) {
    Category category;
    category.title = entry.requiredString("title");
    category.image = entry.requiredString("image");
    category.size = entry.optionalInteger("size").value_or(0);
    category.description = entry.requiredString("description");
    const PlistValue* url = entry.optionalValue("url");
    reportIncompleteLocations(entry, url, "url");
    // A missing "url" is read as an empty text, which still gives a location, so only an
    // incomplete dictionary leaves this one empty and drops the category.
    auto location = updateModuleURLFormat(url ? *url : PlistValue(""));
    // Tested after all the required texts are read, so that one pass covers every missing one.
    // What is read below can no longer drop the category.
    if (!location || !entry.isWhole()) return std::nullopt;
    category.url = std::move(*location);
    reportIncompleteLocations(entry, entry.optionalValue("urls"), "urls");
    if (const auto* urls = entry.optionalArray("urls")) category.urls = updateModuleURLsFormat(*urls);
    category.type = entry.optionalString("type").value_or("Folder");
    category.state = entry.optionalInteger("state").value_or(0);
    return category;
}

std::optional<Module> readModule(TableEntry entry) {
    Module module;
    // Creates the list even when the table has no "categories", so a loaded module holds an empty
    // list instead of none.
    module.categories.emplace();
    if (const auto* categories = entry.optionalArray("categories")) {
        for (std::size_t i = 0; i < categories->size(); ++i) {
            if (auto category = readCategory(entry.child((*categories)[i], "category " + std::to_string(i)))) {
                module.categories->push_back(std::move(*category));
            }
        }
    }
    module.title = entry.requiredString("title");
    module.image = entry.requiredString("image");
    module.tab = entry.requiredString("tab");
    module.description = entry.requiredString("description");
    const auto* features = entry.requiredArray("features");
    // Must stay ahead of the loop, which dereferences `features` and relies on a whole entry
    // having that array.
    if (!entry.isWhole()) return std::nullopt;
    for (std::size_t i = 0; i < features->size(); ++i) {
        TableEntry featureEntry = entry.child((*features)[i], "feature " + std::to_string(i));
        Feature feature{featureEntry.requiredString("image"), featureEntry.requiredString("description")};
        if (featureEntry.isWhole()) module.features.push_back(std::move(feature));
    }
    return module;
}

// The category at the positions, or null when a position is outside its list.
Category* categoryAt(int64_t moduleIndex, int64_t categoryIndex) {
    // The pointer leads into the shared table, so changes through it last, but it must not be kept
    // across a change of the category list's length.
    auto& modules = appModules();
    if (moduleIndex < 0 || static_cast<std::size_t>(moduleIndex) >= modules.size()) return nullptr;
    auto& categories = modules[moduleIndex].categories;
    if (!categories || categoryIndex < 0 || static_cast<std::size_t>(categoryIndex) >= categories->size()) return nullptr;
    return &(*categories)[categoryIndex];
}

}  // namespace

std::vector<Module> readModules(const PlistValue& root, const std::string& table) {
    std::vector<Module> modules;
    const auto* entries = root.asArray();
    if (!entries) return modules;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        // The name in reports counts table positions, not positions in the result: if "module 1"
        // of three is dropped, "module 2" ends up at index 1.
        if (auto module = readModule(TableEntry((*entries)[i], table, "module " + std::to_string(i)))) modules.push_back(std::move(*module));
    }
    return modules;
}

std::vector<Module>& appModules() {
    // The lambda runs once. A table that can't be read leaves an empty list for the rest of the
    // run, and it is not tried again.
    static std::vector<Module> modules = [] {
        const auto table = TableReader::readBundleTable("Modules", PlistValue::Type::Array);
        return table ? readModules(table->root, table->path) : std::vector<Module>();
    }();
    return modules;
}

std::optional<FolderUrl> updateModuleURLFormat(const PlistValue& value) {
    if (auto text = TableReader::text(value)) return FolderUrl(Modules::updateModuleURL(*text));
    if (value.type() != PlistValue::Type::Dictionary) return FolderUrl("");
    const PlistValue* url = value.find("url");
    const PlistValue* type = value.find("type");
    const PlistValue* checked = value.find("checked");
    auto urlText = url ? TableReader::text(*url) : std::nullopt;
    auto typeText = type ? TableReader::text(*type) : std::nullopt;
    auto checkedValue = checked ? TableReader::integer(*checked) : std::nullopt;
    // All three keys are needed; a partly filled dictionary gets no defaults.
    if (!urlText || !typeText || !checkedValue) return std::nullopt;
    return FolderUrl(Modules::updateModuleURL(*urlText), *typeText, *checkedValue);
}

std::vector<FolderUrl> updateModuleURLsFormat(const PlistValue::Array& values) {
    std::vector<FolderUrl> locations;
    // A mixed array fails both tests. An empty one passes and gives an empty list.
    if (!allOfType(values, PlistValue::Type::String) && !allOfType(values, PlistValue::Type::Dictionary)) return locations;
    for (const auto& value : values) {
        if (auto location = updateModuleURLFormat(value)) locations.push_back(std::move(*location));
    }
    return locations;
}

std::pair<double, int64_t> calculateModuleSizeAndNumber(int64_t moduleIndex) {
    const auto [size, count] = selectedBytesAndNumber(moduleIndex);
    // The conversion to double comes before the divisions and keeps the fraction: 1572864 bytes
    // give 1.5.
    return {static_cast<double>(size) / 1024 / 1024, count};
}

std::pair<int64_t, int64_t> selectedBytesAndNumber(int64_t moduleIndex) {
    const auto& modules = appModules();
    if (moduleIndex < 0 || static_cast<std::size_t>(moduleIndex) >= modules.size()) return {0, 0};
    const auto& categories = modules[moduleIndex].categories;
    if (!categories) return {0, 0};
    int64_t size = 0;
    int64_t count = 0;
    for (const auto& category : *categories) {
        // An off category is skipped whatever its nodes hold; a mixed one (-1) is still walked.
        if (category.state == 0) continue;
        for (const auto& file : category.files) {
            // A node that is on counts as one item with its own size, and its children are not
            // added. With one such node of 300 bytes, and a mixed node whose children are on (40)
            // and off (60), the result is 340 bytes and 2 items.
            if (file->checked == 1) {
                ++count;
                size += file->size;
            } else if (file->checked == -1) {
                for (const auto& child : file->children) {
                    if (child->checked != 1) continue;
                    ++count;
                    size += child->size;
                }
            }
        }
    }
    return {size, count};
}

void updateState(int64_t state, int64_t moduleIndex, int64_t categoryIndex, std::optional<int64_t> fileIndex,
                 std::optional<int64_t> childrenIndex) {
    Category* category = categoryAt(moduleIndex, categoryIndex);
    // Both checks come before the update, so a call with a bad position leaves the category and
    // its nodes untouched.
    if (!category || !tristate::validPositions(category->files, nodeFields, fileIndex, childrenIndex)) return;
    tristate::update(state, category->state, category->files, nodeFields, fileIndex, childrenIndex);
}

int64_t calculateParentState(const std::vector<FolderInfoPtr>& files) { return tristate::parentState(files, nodeFields); }

}  // namespace sweepora::AppModuleService
