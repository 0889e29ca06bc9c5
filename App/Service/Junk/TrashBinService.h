#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// The trash of one removable volume: the current user's trash "files" folders on it, by the
// freedesktop.org rules (<mount>/.Trash/<uid>/files under a sticky .Trash, <mount>/.Trash-<uid>/files),
// none reached through a link.
struct VolumeTrash {
    std::vector<platform::URL> trashFolders;
    std::string name;
};

// Scans the trash bins: the table's trash folders, and one added category per removable volume that
// is not HFS. Each trashed item is one node (a folder sized whole); cleaning an item also means
// removing its record, see trashInfoURL.
class TrashBinService : public Service {
public:
    static inline std::string defaultTrashBinImage = "SystemTrash";
    static inline const std::string volumeDescription =
        "Trash Bin stores the items you have previously deleted, which still use your disk space.";

    using TrashDone = std::function<void(const FeatureInfo& featureInfo, int64_t size)>;

    // Marks the scan started and scans; `done` gets, once on the main queue, a copy of the feature with
    // the volume categories added and every category's details and size filled in, and the total.
    // `singleDone` is never called. A version other than "pro" delivers the feature unscanned.
    static void scanTrashBin(FeatureInfo featureInfo, const std::string& version, FolderServices::Progress progress,
                             FolderServices::ShowPercent showPercent, SingleDone singleDone, TrashDone done,
                             platform::DispatchQueue dispatch);
    static void scanProTrashBin(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                FolderServices::ShowPercent showPercent, SingleDone singleDone, TrashDone done,
                                platform::DispatchQueue dispatch);

    // The mounted removable volumes that can be unmounted and are not HFS, in mount-table order. The
    // mount table and /sys are read through the Locations redirect.
    static std::vector<VolumeTrash> getUSBInfo();

    // The ".trashinfo" record of an item in a trash "files" folder (<trash>/info/<name>.trashinfo);
    // none for an item that is not directly in such a folder.
    static std::optional<platform::URL> trashInfoURL(const platform::URL& item);
};

}  // namespace sweepora
