#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Service/Scan/FolderServices.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::UninstallerService {

// The uninstaller's scan: the applications a user installed by hand, one category each, holding the
// application (every copy of it, one entry a copy) and then its leftovers. The "pro" variant looks at
// the top level of the applications folders (Locations::applicationFolders) and five levels into
// the home folder; the "regular" variant only into the home folder, and takes only applications the
// user may delete. Nothing the package manager owns is listed.

// Every progress fraction of a variant is divided by its number of steps; a scan's fractions add up
// to one.
inline constexpr float step = 3.0f;
inline constexpr float regularStep = 2.0f;

using Progress = FolderServices::Progress;
using ShowPercent = FolderServices::ShowPercent;
using SingleDone = std::function<void(int64_t index, int64_t size)>;
using Done = std::function<void(const FeatureInfo& featureInfo, int64_t size)>;
// An application's path to the record the scan's walk made for it.
using AppRecords = std::map<std::string, DetailInfoPtr>;

// Starts the scan of `featureInfo.finder` and returns: `showPercent` gets 0 on the calling thread,
// then fractions from any thread; `progress` comes on the main queue for every application met;
// `singleDone` never comes; `done` comes once, on the main queue, right after the scan's entry in
// the scan-state table became end, also for a stopped scan (with what it found). A version other
// than "pro" and "regular" starts nothing and leaves the feature's entry as it was: marked start with
// no scan behind it to end it, the feature could never be scanned again.
void scanUninstallerSoftware(const FeatureInfo& featureInfo, const std::string& version, Progress progress,
                             ShowPercent showPercent, SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
void scanProUninstallerSoftware(const FeatureInfo& featureInfo, Progress progress, ShowPercent showPercent,
                                SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
void scanRegularUninstallerSoftware(const FeatureInfo& featureInfo, Progress progress, ShowPercent showPercent,
                                    SingleDone singleDone, Done done, platform::DispatchQueue dispatch);

// The scan's last step, on the calling thread: the applications grouped by identifier with their
// leftovers (every search folder listed once), the feature copy with one category per application,
// sorted by name, and `done` on the main queue.
void getAppInfo(const AppRecords& appURL, const FeatureInfo& featureInfo, Progress progress, ShowPercent showPercent,
                SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
void getRegularAppInfo(const AppRecords& appURL, const FeatureInfo& featureInfo, Progress progress,
                       ShowPercent showPercent, SingleDone singleDone, Done done, platform::DispatchQueue dispatch);

// The categories of the applications at `appURL` (applications moved to the Trash, at their path
// there) with their leftovers, synchronously; call it off the main thread.
std::vector<CategoryInfo> getAppList(const std::vector<std::string>& appURL);

// The items directly in the leftover folder at `path`, each listed as the scan lists a leftover (its
// size, date and rights read now), in name order and numbered from 0; none when the folder cannot
// be listed. Call it off the main thread.
std::vector<DetailInfoPtr> folderContents(const std::string& path);

// After a clean: the categories that still hold an item, renumbered in order.
std::vector<CategoryInfo> updateCategory(std::vector<CategoryInfo> finishCategory);

}  // namespace sweepora::UninstallerService
