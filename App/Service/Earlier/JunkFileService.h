#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Model/Earlier/Services.h"
#include "App/Service/Earlier/CleanProtocol.h"
#include "App/Service/Scan/FolderInfo.h"

namespace sweepora {

// The earlier junk-file scanner on module 2 of the earlier table. Scans walk on the calling thread;
// every report and the final store into the table are posted to the main queue.
class JunkFileService : public Services {
public:
    using Progress = FolderInfo::Progress;
    using ShowPercent = FolderInfo::ShowPercent;
    using Done = std::function<void()>;

    static constexpr std::int64_t moduleIndex = 2;
    // The cache folders of the photo library; only faces are offered, which the library draws again.
    // Its media folders hold what the user imported and are never offered.
    static inline const std::string newOSXPhotoAddComponentPath1 = "resources/media/face";

    // Every category of module 2 by its type, stored back into the table, then done.
    static void scan(Progress progress, ShowPercent showPercent, Done done);
    static void scanPhoto(Category& category, const Progress& progress, const ShowPercent& showPercent);
    // Deletable items only, each listed at the first level where it is met. Linux has no per-user
    // temporary tree under /var/folders, whose upper three levels would have to be spared.
    static void scanSystemCache(Category& category, const Progress& progress, const ShowPercent& showPercent);
    // The items directly in the category's folder, or in each of its folders (those the filter keeps
    // anywhere below them, when there is a filter).
    static void scanFolder(Category& category, const Progress& progress, const ShowPercent& showPercent,
                           const FolderInfo::PathFilter& filter = {});
    static void cleanJunkFile(std::shared_ptr<CleanProtocol> cleanController);
};

namespace JunkFileModuleInfo {

// The children of every folder in one list, numbered across them, with the folders' total size.
std::pair<std::vector<FolderInfoPtr>, std::int64_t> getJunkFileFolderInfoList(const std::vector<FolderUrl>& urls,
                                                                              const FolderInfo::Progress& progress,
                                                                              const FolderInfo::ShowPercent& showPercent,
                                                                              const FolderInfo::PathFilter& filter = {});
// Every regular file below `path` (all depths, hidden items and package contents included).
std::pair<std::vector<FolderInfoPtr>, std::int64_t> getPhotoInfoList(const platform::URL& path,
                                                                     const FolderInfo::Progress& progress,
                                                                     std::int64_t status);

}  // namespace JunkFileModuleInfo
}  // namespace sweepora
