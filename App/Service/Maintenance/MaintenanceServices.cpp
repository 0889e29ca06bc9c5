#include "App/Service/Maintenance/MaintenanceServices.h"

#include <mutex>
#include <set>

#include "App/Service/Junk/JunkWalks.h"
#include "App/Service/Maintenance/AutostartOverride.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "App/Service/Uninstaller/PackageFiles.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

// The system-wide autostart entries the package manager installed, read at the first one a walk
// meets (the package lists are long), from any thread.
class PackageEntries {
public:
    bool contains(const std::string& path) {
        std::call_once(read_, [this] {
            const std::string folder = platform::Locations::systemAutostart();
            std::set<std::string> entries;
            for (const auto& name : platform::FileManager::contentsOfDirectory(folder))
                entries.insert(platform::path::join(folder, name));
            owned_ = PackageFiles::ownedAmong(entries);
        });
        return owned_.contains(path);
    }

private:
    std::once_flag read_;
    std::set<std::string> owned_;
};

// A user's override of a system-wide entry is that entry's switch, not an entry of the user's own.
bool notAnOverride(const URLResourceValues& url, platform::DirectoryEnumerator*) {
    const auto path = url.path();
    return !path || !AutostartOverride::isOverride(*path);
}

}  // namespace

void MaintenanceServices::scanMaintenance(const FeatureInfo& featureInfo, const std::string& version,
                                          FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                          SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::Variant pro = [](const FeatureInfo& feature, FolderServices::Progress progress,
                               FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                               platform::DispatchQueue dispatch) {
        scanMaintenance(feature, std::move(progress), std::move(showPercent), std::move(singleDone), std::move(done),
                        std::move(dispatch));
    };
    JunkScan::scanVersion(featureInfo, version, {{"pro", pro}}, std::move(progress), std::move(showPercent),
                          std::move(singleDone), std::move(done), std::move(dispatch));
}

void MaintenanceServices::scanMaintenance(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                          platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        if (featureInfo.categoryInfo[i].type != CategoryKind::Clean) {
            scan->reportEmpty(static_cast<int64_t>(i));
            continue;
        }
        // walk reports the category even when the table gives it no folder. Every entry starts
        // unticked, whatever its category's box said before: a clean of a ticked entry takes a
        // program off the desktop's start, which a person chooses entry by entry. A system-wide
        // entry shows whether this user's override hides it, and the override is not listed as the
        // user's own; an entry a package installed is never ticked.
        dispatch.async([=] {
            const auto owned = std::make_shared<PackageEntries>();
            scan->walk(i, {.roots = JunkWalks::roots(scan->feature(), i), .filter = notAnOverride}, progress,
                       showPercent, [owned](DetailInfo& node) {
                           node.state = 0;
                           for (const auto& inner : node.children) inner->state = 0;
                           if (!MaintenanceSwitch::isSystemEntry(node)) return;
                           const std::string path = node.url.path();
                           node.hiddenForUser = AutostartOverride::hides(path);
                           node.packageOwned = owned->contains(path);
                       });
        });
    }
}

}  // namespace sweepora
