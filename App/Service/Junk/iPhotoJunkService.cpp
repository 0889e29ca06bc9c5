#include "App/Service/Junk/iPhotoJunkService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Locations.h"

namespace sweepora {

void iPhotoJunkService::scaniPhotoJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro")
        scanProiPhotoJunk(featureInfo, progress, showPercent, singleDone, done, dispatch);
    else
        JunkScan::start(featureInfo.finder, featureInfo.categoryInfo.size(), singleDone, done)->reportAllEmpty();
}

void iPhotoJunkService::scanProiPhotoJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo.finder, featureInfo.categoryInfo.size(), std::move(singleDone),
                                std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        const auto ci = static_cast<int64_t>(i);
        if (featureInfo.categoryInfo[i].type != CategoryKind::PhotoCache) {
            scan->reportEmpty(ci);
            continue;
        }
        const int64_t state = featureInfo.categoryInfo[i].state;
        dispatch.async([=] {
            auto library = getPhotoslibraryPath();
            if (!library) {
                scan->report(ci, {}, std::make_shared<Folder>(platform::URL::fileURLWithPath("~/")));
                return;
            }
            std::vector<platform::URL> roots{library->appendingPathComponent(osx12PhotoPath1),
                                             library->appendingPathComponent(osx12PhotoPath2),
                                             library->appendingPathComponent(osx12PhotoPath3)};
            FolderServices::urlsInfoList(roots, state, JunkWalks::keys(true), JunkWalks::deep(), featureInfo.finder,
                                         progress, JunkScan::scaled(showPercent, scan->categoryCount()), filter,
                                         scan->joinFor(ci));
        });
    }
}

std::optional<platform::URL> iPhotoJunkService::getPhotoslibraryPath() {
    std::optional<platform::URL> library;
    platform::DirectoryEnumerator entries(platform::Locations::pictures(), {.skipsSubdirectoryDescendants = true});
    while (auto entry = entries.nextObject())
        if (entry->values.name.find("photoslibrary") != std::string::npos)
            library = platform::URL::fileURLWithPath(entry->path);
    return library;
}

bool iPhotoJunkService::filter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager) {
    auto path = url.path();
    if (!path) return false;
    const std::string name = path->substr(path->find_last_of('/') + 1);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        if (name.find(extension) == std::string::npos) continue;
        // A folder taken here is measured whole; walking into it would count its pictures again.
        if (url.isDirectory().value_or(false) && fileManager) fileManager->skipDescendants();
        return true;
    }
    return false;
}

}  // namespace sweepora
