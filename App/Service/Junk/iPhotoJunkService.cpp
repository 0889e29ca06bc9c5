/*
 * Finds picture files in three folders of one Photos library and reports per category. Categories
 * of another kind report empty at once on the calling thread; a photo-cache category becomes a job
 * that locates the library, builds the roots below it and walks them with a name filter. When
 * there is no library the job still reports, with an empty list and an empty folder as summary,
 * because the scan waits for each category.
 */
#include "App/Service/Junk/iPhotoJunkService.h"

#include <filesystem>

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Locations.h"

namespace sweepora {

void iPhotoJunkService::scaniPhotoJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::scanVersion(featureInfo, version, {{"pro", scanProiPhotoJunk}}, std::move(progress),
                          std::move(showPercent), std::move(singleDone), std::move(done), std::move(dispatch));
}

void iPhotoJunkService::scanProiPhotoJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        if (featureInfo.categoryInfo[i].type != CategoryKind::PhotoCache) {
            scan->reportEmpty(static_cast<int64_t>(i));
            continue;
        }
        // The library is looked up inside the job, so reading the Pictures folder does not hold up
        // the caller.
        dispatch.async([=] {
            auto library = getPhotoslibraryPath();
            if (!library)
                return scan->report(static_cast<int64_t>(i), {},
                                    std::make_shared<Folder>(platform::URL::fileURLWithPath("~/")));
            std::vector<platform::URL> roots{library->appendingPathComponent(osx12PhotoPath1),
                                             library->appendingPathComponent(osx12PhotoPath2),
                                             library->appendingPathComponent(osx12PhotoPath3)};
            scan->walk(i, {.roots = std::move(roots), .options = JunkWalks::deep(), .filter = filter}, progress,
                       showPercent);
        });
    }
}

std::optional<platform::URL> iPhotoJunkService::getPhotoslibraryPath() {
    std::optional<platform::URL> library;
    // Pictures kept elsewhere through a link is followed, once; a library that is a link is not.
    std::string pictures = platform::Locations::pictures();
    // Errors are returned here, not thrown. If the link cannot be resolved, for instance because
    // its target is gone, the original path is kept and the listing is tried on that.
    std::error_code error;
    if (std::filesystem::is_symlink(pictures, error)) {
        auto target = std::filesystem::canonical(pictures, error);
        if (!error) pictures = target.native();
    }
    // Lists direct entries only. A later match replaces an earlier one, so if a.photoslibrary is
    // listed before b.photoslibrary, the second is returned.
    platform::DirectoryEnumerator entries(pictures, {.skipsSubdirectoryDescendants = true});
    while (auto entry = entries.nextObject())
        if (!entry->values.isSymbolicLink && entry->values.name.find("photoslibrary") != std::string::npos)
            library = platform::URL::fileURLWithPath(entry->path);
    return library;
}

bool iPhotoJunkService::filter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager) {
    auto path = url.path();
    if (!path) return false;
    // For "/x/a.png" this gives "a.png". Without a slash, npos + 1 wraps to 0 and the whole path
    // is the name.
    const std::string name = path->substr(path->find_last_of('/') + 1);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        // Matches anywhere in the name and by exact case: "a.png.tmp" is taken, "A.PNG" is not.
        if (name.find(extension) == std::string::npos) continue;
        // A folder taken here is measured whole; walking into it would count its pictures again.
        if (url.isDirectory().value_or(false) && fileManager) fileManager->skipDescendants();
        return true;
    }
    // A folder that does not match is refused but not skipped, so pictures deeper inside it are
    // still reached.
    return false;
}

}  // namespace sweepora
