#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/ModuleInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"

namespace sweepora {

// The toolkit module's features by their place in it.
enum class ToolKitFeature { uninstaller, maintenance, privacy, ntfs, fileManager, hide, unarchiver, wifi };

// The module table and the tri-state selection over result trees.
class Modules {
public:
    // The finder of the toolkit feature at `position`: the module index its privileged requests
    // carry, so no two features' requests share one. -1 when the table lacks the feature.
    static int64_t toolKitFinder(ToolKitFeature position);

    // The bundle's feature table, read on first access (once per process, from any thread) and kept.
    // Modules sorted by `finder`, each feature's categories sorted by `finder`, features in table order.
    static const std::vector<ModuleInfoPtr>& modelInfo();

    // Reads and converts `<File Name>Feature.plist` of the main bundle. A missing or damaged table is
    // reported once (see TableReader.h for the rule) and yields the entries that are whole.
    static std::vector<ModuleInfoPtr> getModule();

    // Replaces every "file://~/" with "file://" + the home folder + "/", and every "file://{place}/"
    // with the file URL of that named place (platform::Locations::named: "caches", "trash"...), so
    // the table follows the XDG settings; other texts, unknown places included, come back as they are.
    static std::string updateModuleURL(const std::string& url);

    // 0 for no nodes or all off, 1 for all on, -1 otherwise (a mixed node, or on and off together).
    static int64_t calculateParentState(const std::vector<DetailInfoPtr>& files);

    // Writes `state` into what the indices name and recomputes the parents bottom-up:
    //   fileIndex none: the category's own state only, nothing recomputed;
    //   fileIndex -1: every item (childrenIndex none: the item; -1: its children and the item; other:
    //   nothing), then the category from its items;
    //   fileIndex f: item f (childrenIndex none: the item; -1: its children, then the item from them
    //   when it has any; k: child k, then the item from its children), then the category from its items.
    // A call naming a position outside its list changes nothing. The window forms change the window's
    // own `featureInfo` and do nothing when it has none.
    static void updateState(int64_t state, std::vector<CategoryInfo>& category, int64_t categoryIndex,
                            std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex);
    static void updateState(int64_t state, CleanWindowControllerProtocol& category, int64_t categoryIndex,
                            std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex);
    static void updateState(int64_t state, ToolKitWindowProtocol& category, int64_t categoryIndex,
                            std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex);
};

}  // namespace sweepora
