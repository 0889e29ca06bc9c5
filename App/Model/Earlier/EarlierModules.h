#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/ImageRef.h"
#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Scan/FolderTreeRecords.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora {

// The records of the earlier module table, `<File Name>Modules.plist`. A category keeps its scan
// results as FolderInfo nodes, whose `checked` carries their selection.

struct Feature {
    std::string image{};
    std::string description{};
};

struct Category {
    std::string title{};
    std::string image{};
    int64_t size = 0;
    std::string description{};
    FolderUrl url{""};
    std::vector<FolderUrl> urls{};
    std::string type{};  // the table's text, "Folder" when it gives none
    std::vector<FolderInfoPtr> files{};
    int64_t state = 0;   // 1 on, 0 off, -1 mixed
    std::optional<ImageRef> realImage{};
    std::optional<int64_t> finder{};
};

struct Module {
    std::string title{};
    std::string image{};
    std::string tab{};
    std::string description{};
    std::vector<Feature> features{};
    std::optional<std::vector<Category>> categories{};  // always present once loaded
};

namespace AppModuleService {

// The earlier table, read from the main bundle on first access (once, from any thread) and kept;
// callers change it in place and keep reads and writes on one thread. Entries that are not whole are
// left out and reported once, as for the feature table (see App/Model/TableReader.h).
std::vector<Module>& appModules();

// A table's location value: a text (type "Folder", checked 0), a location dictionary ("url", "type",
// "checked"), or anything else, which gives the location of the empty text. Texts have "file://~/"
// expanded. A dictionary that lacks one of its keys gives nothing (the caller decides what is left out).
std::optional<FolderUrl> updateModuleURLFormat(const platform::PlistValue& value);
// An array of texts or of location dictionaries, in order; an array that mixes them (or holds
// anything else) gives no locations, and so do dictionaries that lack one of their keys.
std::vector<FolderUrl> updateModuleURLsFormat(const platform::PlistValue::Array& values);

// The selected size in megabytes and the selected item count of the module at `moduleIndex`: the
// nodes that are on, and the children that are on under mixed nodes, of the categories that are not off.
// (0, 0) for a module outside the table or without categories.
std::pair<double, int64_t> calculateModuleSizeAndNumber(int64_t moduleIndex);
// The same selection with the size in bytes.
std::pair<int64_t, int64_t> selectedBytesAndNumber(int64_t moduleIndex);

// The selection update of Modules::updateState on the table's own category; a call naming a position
// outside its list, or a module without categories, changes nothing.
void updateState(int64_t state, int64_t moduleIndex, int64_t categoryIndex, std::optional<int64_t> fileIndex,
                 std::optional<int64_t> childrenIndex);

int64_t calculateParentState(const std::vector<FolderInfoPtr>& files);

// Reads the earlier table out of a table root (an array of module entries) found at `table`.
std::vector<Module> readModules(const platform::PlistValue& root, const std::string& table);

}  // namespace AppModuleService
}  // namespace sweepora
