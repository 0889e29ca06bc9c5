#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <optional>
#include <string>

namespace sweepora {

// Scans the photo-library caches: the picture files in the cache folders of the user's Photos
// library. Only categories of kind PhotoCache are walked; every other category reports empty.
class iPhotoJunkService : public Service {
public:
    static inline const std::string osx12PhotoPath1 = "resources/media/face";
    static inline const std::string osx12PhotoPath2 = "resources/media/master";
    static inline const std::string osx12PhotoPath3 = "resources/Version";

    // The frame of SystemJunkService::scanSystemJunk. Only "pro" has a scan; another version reports
    // every category empty.
    static void scaniPhotoJunk(FeatureInfo featureInfo, const std::string& version, FolderServices::Progress progress,
                               FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                               platform::DispatchQueue dispatch);
    static void scanProiPhotoJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                  FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                  platform::DispatchQueue dispatch);

    // The library in the user's Pictures folder: the last of its direct entries whose name contains
    // "photoslibrary"; none when there is none or the folder cannot be read.
    static std::optional<platform::URL> getPhotoslibraryPath();
    // Takes items whose name contains ".png", ".jpg" or ".jpeg"; a folder so named is taken whole.
    static bool filter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager);
};

}  // namespace sweepora
