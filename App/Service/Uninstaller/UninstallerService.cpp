/*
 * Finds applications on disk, groups their copies by identifier, attaches their leftovers and
 * delivers the result as sorted, numbered categories. A scan runs on the caller's queue: its walks
 * gather records by path into one shared map, then a second task on that queue groups them and
 * posts the finished feature to the main queue. The synchronous list for given paths shares the
 * grouping and category steps but reads each item afresh instead of using scan records. Item and
 * category numbers are positions in their lists, so they are given again whenever a list changes.
 */
#include "App/Service/Uninstaller/UninstallerService.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "App/Service/Scan/FolderSizes.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "App/Service/Scan/TypeDescriptions.h"
#include "App/Service/Uninstaller/InstalledApplication.h"
#include "App/Service/Uninstaller/LeftoverNames.h"
#include "App/Service/Uninstaller/PackageFiles.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::UninstallerService {

namespace {

// The home walk compares with "greater than": a folder at level 5 is still entered, one at level 6
// is not.
constexpr int homeDepth = 5;

// One application however many copies exist. Once groupApplications returns, `paths` has at least
// one element, which categoriesOf relies on when it takes the last one for a title.
struct Application {
    std::string identifier;
    std::vector<std::string> paths;  // every copy, in the order met
    std::vector<std::string> leftovers;
};

// A folder counts by its bundle name unless it lies inside another bundle: Tool.app counts, but
// Big.app/Contents/Helper.app is part of Big.app and does not. A plain file counts only with an
// AppImage name, and an item that is neither folder nor regular file is refused.
bool isApplicationPath(const std::string& path, bool isDirectory, bool isRegularFile) {
    const std::string name = platform::path::lastComponent(path);
    if (isDirectory)
        return InstalledApplication::isBundleName(name) && path.find(".app/Contents/") == std::string::npos;
    return isRegularFile && InstalledApplication::isAppImageName(name);
}

// The whole last component must be equal, case included: "Mail.app" is held back wherever it lies,
// "Mail 2.app" is not.
bool blackListed(const std::string& path) {
    const auto& list = UninstallFolderInfo::BLACK_LIST();
    return std::find(list.begin(), list.end(), platform::path::lastComponent(path)) != list.end();
}

// Applications by identifier, with the leftovers of the first copy met; the search folders are listed
// once for them all. Nothing the package manager owns stays.
std::vector<Application> groupApplications(const std::vector<std::string>& paths, bool chromeList,
                                           const std::vector<SearchFolder>& folders) {
    std::vector<Application> applications;
    // Holds positions rather than pointers, because `applications` may move its elements as it
    // grows.
    std::map<std::string, std::size_t> byIdentifier;
    std::optional<LeftoverSearch> search;
    for (const auto& path : paths) {
        if (blackListed(path)) continue;
        const auto application = InstalledApplication::read(path);
        if (!application) continue;
        // A further copy adds only its path. Leftovers depend on the application, not on where a
        // copy lies, so they are not searched again.
        if (const auto known = byIdentifier.find(application->identifier); known != byIdentifier.end()) {
            applications[known->second].paths.push_back(path);
            continue;
        }
        Application entry{application->identifier, {path}, {}};
        // With `chromeList` set, a file name containing "Chrome" gets the fixed list in place of
        // the search. The regular scan passes false, so there such an application is searched like
        // the others.
        if (chromeList && platform::path::lastComponent(path).find("Chrome") != std::string::npos) {
            entry.leftovers = UninstallFolderInfo::getChromeInfoList();
        } else {
            // Created at the first application that needs it, so a batch with none never builds a
            // search.
            if (!search) search.emplace(folders);
            const auto found = search->leftoversOf(*application);
            entry.leftovers.assign(found.begin(), found.end());
        }
        // The size before push_back is the position the entry is about to take, so this line must
        // stay ahead of the push.
        byIdentifier.emplace(application->identifier, applications.size());
        applications.push_back(std::move(entry));
    }
    // Copies and leftovers of all applications go into one set, so the package manager's lists are
    // read once for the batch and not once per application.
    std::set<std::string> every;
    for (const auto& application : applications) {
        every.insert(application.paths.begin(), application.paths.end());
        every.insert(application.leftovers.begin(), application.leftovers.end());
    }
    const auto owned = PackageFiles::ownedAmong(every);
    for (auto& application : applications) {
        std::erase_if(application.paths, [&](const std::string& path) { return owned.contains(path); });
        std::erase_if(application.leftovers, [&](const std::string& path) { return owned.contains(path); });
    }
    // An application whose copies were all owned goes entirely, with any leftovers it still had.
    // This has to follow the removal of owned paths above.
    std::erase_if(applications, [](const Application& application) { return application.paths.empty(); });
    return applications;
}

// An item as it is on disk now, numbered `findex`; none when nothing is at its path any more: a
// path that went since the matching is no leftover, and listed it could only fail to be removed.
DetailInfoPtr itemEntry(const std::string& path, int64_t findex, bool application) {
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return nullptr;
    DetailFields fields;
    fields.findex = findex;
    fields.title = platform::path::lastComponent(path);
    fields.icon = ImageRef::iconForFile(SharedText(path));
    // Being a file is decided first, so an AppImage is listed as a file even when `application` is
    // true; the flag only separates a bundle from an ordinary folder.
    fields.kind = !values->isDirectory ? DetailKind::File : application ? DetailKind::Package : DetailKind::Folder;
    // A folder's size is the sum found below it, which takes a walk of the disk. A file without a
    // reported size counts as 0.
    fields.size = values->isDirectory ? FolderSizes::below(path) : values->fileSize.value_or(0);
    // Not every Linux file system keeps a creation time: the last change stands in, as in every list.
    fields.date = values->modificationDate;
    fields.url = NodeURL::file(SharedText(path));
    fields.description = typeDescriptions::ofItem(*values);
    fields.canModify = platform::FileManager::isDeletableFile(path);
    fields.scanned = platform::ItemIdentity::of(*values);
    fields.childrenInfos = ChildrenInfos(findex, findex, 0, 0);
    return DetailInfo::make(std::move(fields));
}

using EntryOf = std::function<DetailInfoPtr(const std::string& path, int64_t findex)>;

// One category per application: its copies (by `entryOf`), then its leftovers that still exist;
// sorted by title and numbered.
std::vector<CategoryInfo> categoriesOf(const std::vector<Application>& applications, const EntryOf& entryOf,
                                       bool titleFromFirstEntry) {
    // Each entry is numbered with the count of entries already added, so a skipped one leaves no
    // gap: if the second of three copies is gone, the third gets number 1.
    std::vector<CategoryInfo> categories;
    for (const auto& application : applications) {
        CategoryInfo category;
        category.type = CategoryKind::Clean;
        // The application's own icon is that of its first copy; no picture stands in when it has none.
        auto add = [&](DetailInfoPtr entry) {
            if (!entry) return;
            // The size must be read before the next line moves the pointer away.
            category.size += entry->size;
            category.details.push_back(std::move(entry));
        };
        for (const auto& path : application.paths) add(entryOf(path, static_cast<int64_t>(category.details.size())));
        for (const auto& path : application.leftovers)
            add(itemEntry(path, static_cast<int64_t>(category.details.size()), false));
        if (!category.details.empty()) category.realImage = category.details.front()->icon;
        // A scan takes the title its first record carries. Otherwise the title is the file name of
        // the last copy's path, which exists even if nothing is left on disk there.
        if (titleFromFirstEntry)
            category.title = category.details.empty() ? std::string() : category.details.front()->title;
        else
            category.title = platform::path::lastComponent(application.paths.back());
        categories.push_back(std::move(category));
    }
    // Folded titles make the order independent of how they were written, and the stable sort keeps
    // equal ones in the order they were grouped. Numbering comes afterwards so that `finder`
    // equals the final position.
    std::stable_sort(categories.begin(), categories.end(), [](const CategoryInfo& a, const CategoryInfo& b) {
        return LeftoverNames::folded(a.title) < LeftoverNames::folded(b.title);
    });
    for (std::size_t i = 0; i < categories.size(); ++i) categories[i].finder = static_cast<int64_t>(i);
    return categories;
}

// Runs on the calling thread up to the last step, which is queued on the main queue. `regular`
// picks the folder list, turns the Chrome list off and adds the closing progress.
void appInfo(const AppRecords& appURL, const FeatureInfo& featureInfo, const Done& done, bool regular,
             const ShowPercent& showPercent) {
    std::vector<std::string> paths;
    // The map yields paths in sorted order, not in the order the walks met them. This decides
    // which copy comes first, and so which one supplies the leftovers and the icon.
    for (const auto& [path, record] : appURL) paths.push_back(path);
    const auto applications = groupApplications(
        paths, !regular, regular ? UninstallFolderInfo::getRegualrLibraryPaths() : UninstallFolderInfo::getLibraryPaths());
    // Hands back the scan's own record, renumbered in place, so no item is read from disk twice.
    // The reference to `appURL` is good only during this call, which suffices because categoriesOf
    // uses the function before it returns.
    const EntryOf recorded = [&appURL](const std::string& path, int64_t findex) -> DetailInfoPtr {
        const auto found = appURL.find(path);
        if (found == appURL.end() || !found->second) return nullptr;
        found->second->findex = findex;
        found->second->childrenInfos.finder = findex;
        found->second->childrenInfos.hashValue = findex;
        return found->second;
    };
    FeatureInfo feature = featureInfo;
    feature.categoryInfo = categoriesOf(applications, recorded, true);
    // The copied feature may bring entries from an earlier scan; they are replaced by one entry
    // per category with the same number, in the same order.
    feature.categoryURL.clear();
    int64_t total = 0;
    for (const auto& category : feature.categoryInfo) {
        total += category.size;
        feature.categoryURL.push_back({category.finder, {urlInfo{0, platform::URL(), ""}}, "", std::nullopt});
    }
    // The regular variant's one walk was half of it; the matching is the other half, reported so
    // that its progress reaches the whole rather than stopping at half as the scan ends.
    if (regular) postToMain(showPercent, 1.0f / regularStep);
    // The state becomes end before `done` runs, so a callback that starts the next scan finds it
    // ended and can mark it start again. The state is set even when `done` is empty.
    platform::DispatchQueue::main().async([feature = std::move(feature), total, done] {
        Service::ScanStatus::set(feature.finder, Service::ScanState::end);
        if (done) done(feature, total);
    });
}

// The two walks' shared record while they run, one after the other within the scan task.
struct Walks {
    AppRecords records;
    int finished = 0;
};

// Marks the scan as started and reports 0 before returning; the rest happens on `dispatch`. The
// pro variant walks the applications folders and then the home folder, the regular one only the
// home folder.
void scan(const FeatureInfo& featureInfo, bool regular, Progress progress, ShowPercent showPercent, Done done,
          platform::DispatchQueue dispatch) {
    const float divisor = regular ? regularStep : step;
    // A scan the screen already recorded as started, or asked to stop, keeps that entry.
    const auto entry = Service::ScanStatus::value(featureInfo.finder);
    if (!entry || *entry == static_cast<int>(Service::ScanState::end))
        Service::ScanStatus::set(featureInfo.finder, Service::ScanState::start);
    if (showPercent) showPercent(0);
    dispatch.async([featureInfo, regular, progress, showPercent, done, dispatch, divisor] {
        // Scales a walk's own fraction to its part of the scan: a full walk counts one third in
        // the pro variant and one half in the regular one. An empty callback is allowed.
        const ShowPercent share = [showPercent, divisor](float fraction) {
            if (showPercent) showPercent(fraction / divisor);
        };
        auto walks = std::make_shared<Walks>();
        const auto keys = ResourceKeys{ResourceKey::localizedName, ResourceKey::fileSize,    ResourceKey::effectiveIcon,
                                       ResourceKey::isRegularFile, ResourceKey::isDirectory, ResourceKey::isPackage,
                                       ResourceKey::isHidden,      ResourceKey::path};
        auto collect = [walks](const std::vector<RootResult>& results) {
            // Keyed by path, so an application met by both walks, as when an applications folder
            // lies inside the home folder, is kept once with the later record.
            for (const auto& root : results)
                for (const auto& record : root.details) walks->records[record->url.path()] = record;
            ++walks->finished;
        };
        const int64_t id = featureInfo.finder;
        if (!regular) {
            std::vector<platform::URL> roots;
            std::size_t names = 0;
            for (const auto& folder : platform::Locations::applicationFolders()) {
                roots.push_back(platform::URL::fileURLWithPath(folder));
                names += platform::FileManager::contentsOfDirectory(folder).size();
            }
            // Progress here counts names, not only applications. With 40 names and 12 accepted,
            // the filter reports 12 times 1/40 and the line after the walk adds the other 28/40,
            // making one whole step. With no names the step is reported at once, which avoids
            // dividing by zero, and `min` keeps the unsigned subtraction from wrapping if more
            // items are accepted than were counted.
            std::size_t accepted = 0;
            FolderServices::urlsInfoList(
                roots, 0, keys,
                {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true}, id,
                progress, share,
                [&](const URLResourceValues& url, platform::DirectoryEnumerator*) {
                    const auto path = url.path();
                    if (!path ||
                        !isApplicationPath(*path, url.isDirectory().value_or(false), url.isRegularFile().value_or(false)))
                        return false;
                    ++accepted;
                    share(1.0f / static_cast<float>(names));
                    return true;
                },
                collect);
            // What the listing's names that were no application would have added.
            share(names == 0 ? 1.0f : static_cast<float>(names - std::min(accepted, names)) / static_cast<float>(names));
        }
        FolderServices::urlsInfoList(
            {platform::URL::fileURLWithPath(platform::Locations::home())}, 0, keys,
            {.skipsHiddenFiles = true, .skipsPackageDescendants = true}, id, progress, share,
            [regular](const URLResourceValues& url, platform::DirectoryEnumerator* enumerator) {
                const auto path = url.path();
                const bool directory = url.isDirectory().value_or(false);
                // The regular variant also demands that the item can be deleted. One that fails is
                // not listed and falls through to the depth check below.
                if (path && isApplicationPath(*path, directory, url.isRegularFile().value_or(false)) &&
                    (!regular || platform::FileManager::isDeletableFile(*path))) {
                    // An accepted bundle is one item, so its contents are not walked.
                    if (enumerator && directory) enumerator->skipDescendants();
                    return true;
                }
                if (enumerator && enumerator->level() > homeDepth) enumerator->skipDescendants();
                return false;
            },
            collect);
        // Queued from inside the scan task, after the walks have filled the map. The map is
        // copied, but its pointers still lead to the same records.
        dispatch.async([records = walks->records, featureInfo, regular, done, showPercent] {
            appInfo(records, featureInfo, done, regular, showPercent);
        });
    });
}

}  // namespace

void scanUninstallerSoftware(const FeatureInfo& featureInfo, const std::string& version, Progress progress,
                             ShowPercent showPercent, SingleDone singleDone, Done done, platform::DispatchQueue dispatch) {
    if (version == "pro")
        scanProUninstallerSoftware(featureInfo, std::move(progress), std::move(showPercent), std::move(singleDone),
                                   std::move(done), std::move(dispatch));
    else if (version == "regular")
        scanRegularUninstallerSoftware(featureInfo, std::move(progress), std::move(showPercent), std::move(singleDone),
                                       std::move(done), std::move(dispatch));
}

void scanProUninstallerSoftware(const FeatureInfo& featureInfo, Progress progress, ShowPercent showPercent, SingleDone,
                                Done done, platform::DispatchQueue dispatch) {
    scan(featureInfo, false, std::move(progress), std::move(showPercent), std::move(done), std::move(dispatch));
}

void scanRegularUninstallerSoftware(const FeatureInfo& featureInfo, Progress progress, ShowPercent showPercent,
                                    SingleDone, Done done, platform::DispatchQueue dispatch) {
    scan(featureInfo, true, std::move(progress), std::move(showPercent), std::move(done), std::move(dispatch));
}

// Passes no progress callback, because appInfo reports progress only for the regular variant. The
// work is done on the calling thread and `dispatch` is not used.
void getAppInfo(const AppRecords& appURL, const FeatureInfo& featureInfo, Progress, ShowPercent, SingleDone, Done done,
                platform::DispatchQueue) {
    appInfo(appURL, featureInfo, done, false, {});
}

void getRegularAppInfo(const AppRecords& appURL, const FeatureInfo& featureInfo, Progress, ShowPercent showPercent,
                       SingleDone, Done done, platform::DispatchQueue) {
    appInfo(appURL, featureInfo, done, true, showPercent);
}

// No scan records exist for these paths, so each copy is read from disk now. One that has vanished
// gives no entry, yet its category stays and is named after the path.
std::vector<CategoryInfo> getAppList(const std::vector<std::string>& appURL) {
    const auto applications = groupApplications(appURL, true, UninstallFolderInfo::getLibraryPaths());
    return categoriesOf(
        applications, [](const std::string& path, int64_t findex) { return itemEntry(path, findex, true); }, false);
}

// The number is the count of items kept so far, so a name that disappears between listing and
// reading leaves no gap.
std::vector<DetailInfoPtr> folderContents(const std::string& path) {
    std::vector<DetailInfoPtr> items;
    for (const auto& name : platform::FileManager::contentsOfDirectory(path))
        if (auto item = itemEntry(platform::path::join(path, name), static_cast<int64_t>(items.size()), false))
            items.push_back(std::move(item));
    return items;
}

// Works on its own copy of the list. If the middle one of categories 0, 1 and 2 is empty, the last
// becomes 1, so `finder` is again the position.
std::vector<CategoryInfo> updateCategory(std::vector<CategoryInfo> finishCategory) {
    std::erase_if(finishCategory, [](const CategoryInfo& category) { return category.details.empty(); });
    for (std::size_t i = 0; i < finishCategory.size(); ++i) finishCategory[i].finder = static_cast<int64_t>(i);
    return finishCategory;
}

}  // namespace sweepora::UninstallerService
