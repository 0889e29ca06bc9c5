/*
 * Works on its own copy of the feature, adds a category for each removable volume whose name is
 * not yet a title, and walks the trash folders of each category as a job on the given queue. The
 * copy is shared with the final callback, which fills in details and sizes once the results are in
 * and hands it over with the total. The volumes have to be added before the scan starts, so that
 * their categories belong to it. Versions other than "pro" go through the same kind of scan with
 * empty reports and a total of 0.
 */
#include "App/Service/Junk/TrashBinService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Trash.h"
#include "Platform/System/OpenFiles.h"
#include "Platform/System/Volumes.h"

namespace sweepora {
namespace {

// The current user's trash "files" folders on the volume mounted at `mountPoint`.
std::vector<platform::URL> trashFoldersOn(const std::string& mountPoint) {
    std::vector<platform::URL> folders;
    for (const std::string& folder : platform::Volumes::userTrashFolders(mountPoint, platform::effectiveUserID()))
        folders.push_back(platform::URL::fileURLWithPath(folder));
    return folders;
}

// Appends one entry to each of two lists that are matched by index, so they should be equally long
// beforehand: with 2 entries in each, the volume gets index 2 and finder 2 in both.
void addVolumeCategory(FeatureInfo& feature, const VolumeTrash& volume) {
    CategoryURL where;
    where.finder = static_cast<int64_t>(feature.categoryURL.size());
    for (const platform::URL& folder : volume.trashFolders) where.url.push_back(urlInfo{0, folder, "Folder"});
    where.icon = TrashBinService::defaultTrashBinImage;
    feature.categoryURL.push_back(std::move(where));

    CategoryInfo category;
    category.state = 0;
    category.finder = static_cast<int64_t>(feature.categoryInfo.size());
    category.title = volume.name;
    category.image = TrashBinService::defaultTrashBinImage;
    category.description = TrashBinService::volumeDescription;
    category.type = CategoryKind::OtherDiskTrashBins;
    feature.categoryInfo.push_back(std::move(category));
}

// Fills the copy's categories from the results; returns the total.
int64_t fill(FeatureInfo& feature, const ScanResults& results) {
    // Results are keyed by category index, so their order does not matter. Each needs a summary,
    // even when nothing was found, because it is read without a test. A summary with 300 in files
    // and 700 in folders gives the category 1000 and adds 1000 to the total.
    int64_t total = 0;
    for (const auto& [index, result] : results) {
        CategoryInfo& category = feature.categoryInfo[static_cast<size_t>(index)];
        category.details = result.first;
        category.size = result.second->fileSize + result.second->folderSize;
        total += category.size;
    }
    return total;
}

}  // namespace

void TrashBinService::scanTrashBin(FeatureInfo featureInfo, const std::string& version,
                                   FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                   SingleDone singleDone, TrashDone done, platform::DispatchQueue dispatch) {
    // The callback here takes the filled feature instead of raw results, so JunkScan::scanVersion
    // is not used and the start state is set directly. scanProTrashBin does not set it.
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro")
        return scanProTrashBin(featureInfo, progress, showPercent, singleDone, done, dispatch);
    auto feature = std::make_shared<FeatureInfo>(std::move(featureInfo));
    JunkScan::start(*feature, nullptr, [feature, done](const ScanResults&) {
        if (done) done(*feature, 0);
    })->reportAllEmpty();
}

void TrashBinService::scanProTrashBin(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                      FolderServices::ShowPercent showPercent, SingleDone, TrashDone done,
                                      platform::DispatchQueue dispatch) {
    auto feature = std::make_shared<FeatureInfo>(featureInfo);
    for (const VolumeTrash& volume : getUSBInfo()) {
        bool known = false;
        // Names are compared with the growing list, so of two volumes both called "USB" the second
        // finds the first one's category and adds none.
        for (const CategoryInfo& category : feature->categoryInfo) known = known || category.title == volume.name;
        if (!known) addVolumeCategory(*feature, volume);
    }
    // The callback owns a share of the feature, which keeps it alive until the jobs are done.
    // Sizes are filled in here, after the walks, so no job writes to it.
    auto scan = JunkScan::start(*feature, nullptr, [feature, done](const ScanResults& results) {
        int64_t total = fill(*feature, results);
        if (done) done(*feature, total);
    });
    // Each walk's share is one of the categories walked: a volume named like a category already
    // there gets no category and no walk, and counting it too would leave the scan's progress short
    // of its end when the scan is over.
    for (size_t i = 0; i < feature->categoryInfo.size(); ++i) {
        // A volume's trash lists hidden items too: they are trashed items, not the folder's own files.
        JunkWalks::CategoryWalk walk{JunkWalks::roots(*feature, i)};
        walk.options.skipsHiddenFiles = feature->categoryInfo[i].type != CategoryKind::OtherDiskTrashBins;
        dispatch.async([=] { scan->walk(i, walk, progress, showPercent); });
    }
}

std::vector<VolumeTrash> TrashBinService::getUSBInfo() {
    std::vector<VolumeTrash> volumes;
    for (const platform::Volume& volume :
         platform::Volumes::mounted(platform::Locations::systemPath("/proc/self/mountinfo"),
                                    platform::Locations::systemPath("/sys"), platform::Locations::userName())) {
        // Both properties are required: a fixed disk that can be unmounted is left out.
        if (!volume.unmountable || !volume.removable) continue;
        // A substring test, so "hfs" and "hfsplus" are both left out.
        if (volume.fileSystemType.find("hfs") != std::string::npos) continue;
        // A volume on which no trash folder was found is listed too, with an empty folder list.
        volumes.push_back({trashFoldersOn(volume.mountPoint), volume.name()});
    }
    return volumes;
}

std::optional<platform::URL> TrashBinService::trashInfoURL(const platform::URL& item) {
    const auto record = platform::Trash::infoFileFor(item.path());
    if (!record) return std::nullopt;
    return platform::URL::fileURLWithPath(*record);
}

}  // namespace sweepora
