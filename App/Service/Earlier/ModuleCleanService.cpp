/*
 * A clean copies one module's categories and walks the copy on a global queue, trying to remove
 * each ticked item in this process. Items that are refused here are gathered into one request per
 * category for the privileged helper. Indices of what is gone, or expected to go, collect in a
 * CleanManager under its mutex. Every category must call finished exactly once, directly or
 * through its CategoryRoad; the last call posts the update of the module table and the end report
 * to the main queue.
 */
#include "App/Service/Earlier/ModuleCleanService.h"

#include <atomic>
#include <initializer_list>

#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/Scan/FolderInfo.h"
#include "Shared/Messages/PrivilegedRequest.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Trash.h"

namespace sweepora {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The outcome decides the bookkeeping. Removed and gone items both leave the table, but only
// removed ones add to the count and size. Items for the helper are booked in advance and taken
// back if they stay, and a failed item only makes the run's result false and joins failedFiles.
enum class Outcome { removed, toHelper, gone, failed };

// Removes one item here, only while it is what the scan saw; what this process may not remove goes
// to the helper. Only an item known to be missing counts as gone: one whose path cannot be read, or
// that changed since the scan, stays, as a failure.
Outcome removeHere(const FolderInfo& node, std::string& path) {
    using Status = platform::ScannedRemoval::Status;
    // Filled before the attempt because the caller uses it as the request key when the answer is
    // toHelper. A refused item without a path cannot be requested, so it ends as failed.
    path = Services::handleString(node.url.absoluteString());
    switch (FolderInfo::deleteFile(node.url, node.scanned)) {
        case Status::removed:
            // An item removed from the Trash takes its record along, as on the live clean.
            platform::Trash::removeInfoFor(node.url.path());
            return Outcome::removed;
        case Status::missing:
            return Outcome::gone;
        case Status::refused:
            return path.empty() ? Outcome::failed : Outcome::toHelper;
        default:
            return Outcome::failed;
    }
}

// An entry of the helper's request: its indices and what the scan saw of the item, so that root
// removes only that item.
std::vector<std::int64_t> roadEntry(std::vector<std::int64_t> indices, const FolderInfo& node) {
    // Two indices stand for a file and three for a child: {2, 5} is file 5 of category 2, {2, 5,
    // 1} is that file's child 1. CategoryRoad tells them apart by this length when it takes an
    // entry back.
    return deleteEntryValue({std::move(indices), ScannedItem{node.scanned, {}}});
}

template <typename Report>
void onMain(const std::shared_ptr<CleanManager>& manager, Report report) {
    // The lambda owns a reference to the manager, which therefore outlives the worker until the
    // report has run. Without a cleanService the report is dropped.
    platform::DispatchQueue::main().async([manager, report = std::move(report)] {
        if (manager->cleanService) report(*manager->cleanService);
    });
}

// Answers null when the module or category is not in the live table, and removeFiles then skips
// the category. The pointer leads into the table itself, so it must not be kept across changes to
// it.
Category* liveCategory(const CleanManager& manager, std::int64_t ci) {
    auto& modules = AppModuleService::appModules();
    if (manager.moduleIndex < 0 || static_cast<std::size_t>(manager.moduleIndex) >= modules.size()) return nullptr;
    auto& categories = modules[manager.moduleIndex].categories;
    if (!categories || ci < 0 || static_cast<std::size_t>(ci) >= categories->size()) return nullptr;
    return &(*categories)[ci];
}

FolderInfoPtr fileAt(const CleanManager& manager, std::int64_t ci, std::int64_t fi) {
    // Looks in the run's own copy, not in the live table. A bad category index throws from at(),
    // while a bad file index gives null.
    const auto& files = manager.categories.at(ci).files;
    return fi >= 0 && static_cast<std::size_t>(fi) < files.size() ? files[fi] : nullptr;
}

// Takes the nodes of `gone` out of `nodes`, numbers the rest from 0 and answers their total size.
std::int64_t keepOthers(std::vector<FolderInfoPtr>& nodes, const std::set<const FolderInfo*>& gone) {
    // Nodes are matched by address, so their present position in the list does not matter. If
    // nodes 1 and 3 of four are gone, the former 0 and 2 stay and are numbered 0 and 1.
    std::erase_if(nodes, [&](const FolderInfoPtr& node) { return gone.count(node.get()) > 0; });
    std::int64_t size = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->findex = static_cast<std::int64_t>(i);
        size += nodes[i]->size;
    }
    return size;
}

void removeChildren(CleanManager& manager, std::initializer_list<CleanManager::ChildrenTable*> tables) {
    // Everything is collected before anything is erased, because the stored child indices are
    // positions in the list. Erasing child 0 at once would move child 2 into place 1, and a stored
    // index 1 would then hit the wrong node.
    std::map<FolderInfoPtr, std::set<const FolderInfo*>> goneByFile;
    for (auto* table : tables) {
        for (const auto& [ci, pairs] : *table) {
            for (const auto& [fi, t] : pairs) {
                auto file = fileAt(manager, ci, fi);
                if (!file) continue;
                auto& gone = goneByFile[file];
                if (t >= 0 && static_cast<std::size_t>(t) < file->children.size()) gone.insert(file->children[t].get());
            }
        }
        // Emptied so that a later pass does not apply the same child indices to a list that has
        // become shorter.
        table->clear();
    }
    for (auto& [file, gone] : goneByFile) file->size = keepOthers(file->children, gone);
}

void removeFiles(CleanManager& manager, std::initializer_list<CleanManager::FileTable*> tables) {
    std::map<std::int64_t, std::set<const FolderInfo*>> goneByCategory;
    for (auto* table : tables) {
        for (const auto& [ci, indices] : *table) {
            // The entry is created even when no index follows, so the category's size is added up
            // again below. That matters when only children were removed and the files merely
            // shrank.
            auto& gone = goneByCategory[ci];
            for (auto fi : indices) {
                if (auto file = fileAt(manager, ci, fi)) gone.insert(file.get());
            }
        }
        table->clear();
    }
    // This test reads the child lists as they are now, so removeChildren has to run first.
    for (const auto& [ci, fi] : manager.localizationFiles) {
        auto file = fileAt(manager, ci, fi);
        if (file && file->children.empty()) goneByCategory[ci].insert(file.get());
    }
    for (const auto& [ci, gone] : goneByCategory) {
        if (auto* category = liveCategory(manager, ci)) category->size = keepOthers(category->files, gone);
    }
}

// Runs the model update and then the end report, on the main queue.
void complete(const std::shared_ptr<CleanManager>& manager) {
    // The table is updated even when nobody listens for the end. The lock taken here is taken
    // again inside the update, which works because the mutex is recursive.
    platform::DispatchQueue::main().async([manager] {
        Lock lock(manager->mutex);
        ModuleCleanService::updateModuleCategoryAndDetail(*manager);
        if (!manager->cleanService) return;
        manager->cleanService->cleanFinished(manager->result, manager->failedFiles,
                                             manager->commonCleanFileNumber + manager->helperFileNumber,
                                             manager->commonCleanFileSize + manager->helperFileSize);
    });
}

// One category's request on the privileged road. What the helper did not remove stays in the table
// and in the run's error list.
class CategoryRoad : public DeleteFilesProgressProtocol {
public:
    CategoryRoad(std::shared_ptr<CleanManager> manager, Folders request)
        : manager_(std::move(manager)), request_(std::move(request)) {}

    // The helper's running progress is ignored; finished reports each removed item once, from the
    // final answer.
    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool, const Folders& folders, std::int64_t) override {
        // Only the first answer counts, whether it is this one or installFail. A second would
        // raise cleanNumber twice for one category and could end the run while another is still
        // open.
        if (answered_.exchange(true)) return;
        std::vector<std::string> stayed;
        for (const auto& [path, value] : request_) {
            // An item counts as removed only when the helper's answer names its path and the last
            // number there is success. A path that is absent or has an empty answer is treated as
            // still on the disk.
            auto answer = folders.find(path);
            if (answer != folders.end() && !answer->second.empty() &&
                answer->second.back() == static_cast<std::int64_t>(ErrorKind::success)) {
                platform::Trash::removeInfoFor(path);
                manager_->processed(path, 0);
            } else {
                stayed.push_back(path);
            }
        }
        // Has to come before manager_->finished: that call may post the table update, which takes
        // out whatever the helper tables still list.
        keepInTable(stayed);
        manager_->finished(stayed.empty(), stayed);
    }
    void installFail(const std::string& error, std::int64_t) override {
        if (answered_.exchange(true)) return;
        std::vector<std::string> stayed;
        for (const auto& entry : request_) stayed.push_back(entry.first);
        keepInTable(stayed);
        // Posted ahead of the end report that finished may post, so the failed installation is
        // queued first.
        manager_->installFail(error);
        manager_->finished(false, stayed);
    }

private:
    void keepInTable(const std::vector<std::string>& paths) {
        Lock lock(manager_->mutex);
        // Undoes the advance booking of each item that stayed. For {0, 4} the 4 leaves category
        // 0's file table, for {0, 4, 2} the pair {4, 2} leaves its children table, and the
        // helper's count and size go down with it. Each path must come from request_, as at()
        // throws otherwise.
        for (const auto& path : paths) {
            const std::vector<std::int64_t> value = deleteEntryOf(request_.at(path)).value().indices;
            const std::int64_t ci = value.at(0), fi = value.at(1);
            if (value.size() > 2) {
                std::erase(manager_->helperToolChildrenRemoveFolderDict[ci], std::pair{fi, value[2]});
            } else {
                std::erase(manager_->helperToolRemoveFolderDict[ci], fi);
            }
            manager_->helperFileNumber -= 1;
            manager_->helperFileSize -= manager_->allFilePathAndSize[path];
        }
    }

    std::shared_ptr<CleanManager> manager_;
    const Folders request_;
    std::atomic<bool> answered_{false};
};

void itemStep(const std::shared_ptr<CleanManager>& manager, const FolderInfo& file, std::int64_t ci, std::int64_t fi,
              std::map<std::string, std::int64_t>& helpToolFolder) {
    std::string path;
    // The removal runs before the lock is taken, so slow disk work does not hold up the main queue
    // or a helper's answer.
    const Outcome outcome = removeHere(file, path);
    Lock lock(manager->mutex);
    const std::string shown = file.url.path();
    switch (outcome) {
        case Outcome::removed:
            manager->commonCleanRemoveFolderDict[ci].push_back(fi);
            manager->commonCleanFileNumber += 1;
            manager->commonCleanFileSize += file.size;
            onMain(manager, [shown, size = file.size](CleanProtocol& to) { to.cleanProcessed(shown, size); });
            break;
        case Outcome::toHelper:
            // Booked as if the helper had already succeeded; keepInTable subtracts the same size
            // again if the item stays.
            manager->helperFileNumber += 1;
            manager->helperFileSize += file.size;
            helpToolFolder[path] = file.size;
            manager->roadEntries[path] = roadEntry({ci, fi}, file);
            manager->helperToolRemoveFolderDict[ci].push_back(fi);
            break;
        case Outcome::gone:
            manager->commonCleanRemoveFolderDict[ci].push_back(fi);
            onMain(manager, [shown](CleanProtocol& to) { to.cleanProcessed(shown, 0); });
            break;
        case Outcome::failed:
            manager->result = false;
            manager->failedFiles.push_back(shown);
            break;
    }
}

void run(const std::shared_ptr<CleanManager>& manager) {
    const auto count = manager->categories.size();
    // Without categories nothing would ever call finished, so the end has to be posted from here.
    if (count == 0) return complete(manager);
    for (std::size_t index = 0; index < count; ++index) {
        const auto ci = static_cast<std::int64_t>(index);
        const Category& category = manager->categories[index];
        std::map<std::string, std::int64_t> helpToolFolder;
        {
            Lock lock(manager->mutex);
            // The subscripts create empty entries on purpose: removeFiles then visits this
            // category and renews its size even when no whole file was removed from it.
            manager->commonCleanRemoveFolderDict[ci];
            manager->commonCleanChildrenRemoveFolderDict[ci];
            manager->helperToolRemoveFolderDict[ci];
            manager->helperToolChildrenRemoveFolderDict[ci];
        }
        if (category.state != 0) {
            const auto& files = category.files;
            for (std::size_t f = 0; f < files.size(); ++f) {
                const auto fi = static_cast<std::int64_t>(f);
                const auto& file = files[f];
                // A fully ticked item goes as a whole, except in a "Localization" category, where
                // only its ticked children are removed. A partly ticked item (-1) is handled
                // through its children in any category.
                if (file->checked == 1 && category.type != "Localization") {
                    itemStep(manager, *file, ci, fi, helpToolFolder);
                } else if (file->checked == 1 || file->checked == -1) {
                    ModuleCleanService::cleanChildrenModule(manager->moduleIndex, file, ci, fi, helpToolFolder, *manager);
                    // Fully ticked nodes reach this point only in a "Localization" category. They
                    // are just remembered here, since whether they may leave the table depends on
                    // which children are left at the end.
                    if (file->checked == 1) {
                        Lock lock(manager->mutex);
                        manager->localizationFiles.insert({ci, fi});
                    }
                }
                // With four categories, the second of four files in category 1 gives a fraction of
                // 0.5 and a percent of (1 + 0.5) / 4 = 0.375.
                const float fraction = static_cast<float>(f + 1) / static_cast<float>(files.size());
                // The run's share of all categories, so it never passes the whole.
                const float percent = (static_cast<float>(ci) + fraction) / static_cast<float>(count);
                onMain(manager, [percent, fraction](CleanProtocol& to) { to.cleanPercent(percent, fraction); });
            }
        }
        // Reached by unticked categories too, which must still be counted. Passing true cannot
        // hide an earlier failure, because finished combines it with the result so far.
        if (helpToolFolder.empty()) {
            manager->finished(true, {});
            continue;
        }
        Folders request;
        {
            Lock lock(manager->mutex);
            // The sizes must be stored before the request goes out, as the receiver reads them to
            // report removed items and to take back those that stayed.
            manager->allFilePathAndSize.insert(helpToolFolder.begin(), helpToolFolder.end());
            for (const auto& entry : helpToolFolder) request[entry.first] = manager->roadEntries[entry.first];
        }
        // From here the receiver closes the category through finished, so the loop must not do it
        // as well.
        auto road = std::make_shared<CategoryRoad>(manager, request);
        XPCUtil::main()->operation(request, road, static_cast<std::int64_t>(OperationType::deleteItems),
                                   manager->moduleIndex);
    }
}

}  // namespace

void CleanManager::finished(bool answer, const std::vector<std::string>& errorFiles) {
    Lock lock(mutex);
    result = result && answer;
    failedFiles.insert(failedFiles.end(), errorFiles.begin(), errorFiles.end());
    // The test is for equality, so the end is posted once, by whichever category comes last. With
    // three categories, two closed by the loop and one waiting for the helper, the helper's answer
    // brings the count to 3. shared_from_this needs a manager owned by a shared_ptr, as
    // cleanModule creates it.
    if (++cleanNumber == totalCategoryNumer) complete(shared_from_this());
}

// The broker's codes and texts, not a table of code-signing and job-blessing failures: this
// system's install goes through pkexec and polkit, whose own reasons (and how to mend them) are
// what a person can act on, and every other road to the helper shows the same ones.
void CleanManager::installFail(const std::string& error) {
    // The reason is worked out on the calling thread, when the lambda is built; the table change
    // and the report wait for the main queue. The totals reported cover only what this process
    // removed.
    platform::DispatchQueue::main().async([manager = shared_from_this(), message = HelperFailure::reason(error)] {
        Lock lock(manager->mutex);
        ModuleCleanService::helperToolInstallError(*manager);
        if (manager->cleanService)
            manager->cleanService->cleanInstallFail(message, manager->commonCleanFileNumber, manager->commonCleanFileSize);
    });
}

void CleanManager::processed(const std::string& url, std::int64_t) {
    std::int64_t size = 0;
    {
        // The size is copied out under the lock because the report runs later, without it.
        // cleanChildrenModule calls in with the lock already held, which again needs the recursive
        // mutex.
        Lock lock(mutex);
        if (auto found = allFilePathAndSize.find(url); found != allFilePathAndSize.end()) size = found->second;
    }
    onMain(shared_from_this(), [url, size](CleanProtocol& to) { to.cleanProcessed(url, size); });
}

void ModuleCleanService::cleanModule(std::int64_t moduleIndex, std::shared_ptr<CleanProtocol> cleanService) {
    // The run works on the categories as they stand now, on the caller's (main) thread.
    std::vector<Category> categories;
    auto& modules = AppModuleService::appModules();
    // An unknown module or one without categories leaves the list empty; the run then goes
    // straight to its end report, so the caller still hears back.
    if (moduleIndex >= 0 && static_cast<std::size_t>(moduleIndex) < modules.size() && modules[moduleIndex].categories)
        categories = *modules[moduleIndex].categories;
    // The total is the size of the copy the run walks, the number that finished has to reach.
    auto manager = std::make_shared<CleanManager>(moduleIndex, static_cast<std::int64_t>(categories.size()),
                                                  std::move(cleanService));
    manager->categories = std::move(categories);
    platform::DispatchQueue::global().async([manager] { run(manager); });
}

void ModuleCleanService::cleanChildrenModule(std::int64_t, const FolderInfoPtr& file, std::int64_t ci, std::int64_t fi,
                                             std::map<std::string, std::int64_t>& helpToolFolder,
                                             CleanManager& cleanManager) {
    // The loop walks its own copy, which keeps the child nodes alive and the iteration valid if
    // the file's list changes meanwhile.
    const auto children = file->children;
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto& child = children[index];
        // Only fully ticked children are taken. A partly ticked one is passed over, and nothing
        // below it is visited.
        if (child->checked != 1) continue;
        const auto t = static_cast<std::int64_t>(index);
        std::string path;
        const Outcome outcome = removeHere(*child, path);
        Lock lock(cleanManager.mutex);
        switch (outcome) {
            case Outcome::removed:
                cleanManager.commonCleanChildrenRemoveFolderDict[ci].push_back({fi, t});
                cleanManager.commonCleanFileSize += child->size;
                cleanManager.commonCleanFileNumber += 1;
                cleanManager.processed(child->url.path(), child->size);
                break;
            case Outcome::toHelper:
                // The same advance booking as for whole files, but with three indices, so that a
                // child that stays is taken back from the children table.
                cleanManager.helperFileSize += child->size;
                cleanManager.helperFileNumber += 1;
                cleanManager.helperToolChildrenRemoveFolderDict[ci].push_back({fi, t});
                helpToolFolder[path] = child->size;
                cleanManager.roadEntries[path] = roadEntry({ci, fi, t}, *child);
                break;
            case Outcome::gone:
                cleanManager.commonCleanChildrenRemoveFolderDict[ci].push_back({fi, t});
                cleanManager.processed(child->url.path(), 0);
                break;
            case Outcome::failed:
                cleanManager.result = false;
                cleanManager.failedFiles.push_back(child->url.path());
                break;
        }
    }
}

void ModuleCleanService::updateModuleCategoryAndDetail(CleanManager& cleanManager) {
    // Children first: cleanFile adds up the file sizes that this step renews, and it drops a
    // remembered node only once its child list is empty.
    cleanChildrenFile(cleanManager);
    cleanFile(cleanManager);
}

void ModuleCleanService::cleanChildrenFile(CleanManager& cleanManager) {
    Lock lock(cleanManager.mutex);
    // By the end of the run the helper table lists only what the helper confirmed, since each
    // CategoryRoad has taken back the rest.
    removeChildren(cleanManager,
                   {&cleanManager.helperToolChildrenRemoveFolderDict, &cleanManager.commonCleanChildrenRemoveFolderDict});
}

void ModuleCleanService::cleanFile(CleanManager& cleanManager) {
    Lock lock(cleanManager.mutex);
    removeFiles(cleanManager, {&cleanManager.helperToolRemoveFolderDict, &cleanManager.commonCleanRemoveFolderDict});
}

void ModuleCleanService::helperToolInstallError(CleanManager& cleanManager) {
    Lock lock(cleanManager.mutex);
    // Only the tables named here are emptied, so the update at the run's end still finds the
    // helper's entries from other categories.
    removeChildren(cleanManager, {&cleanManager.commonCleanChildrenRemoveFolderDict});
    removeFiles(cleanManager, {&cleanManager.commonCleanRemoveFolderDict});
}

}  // namespace sweepora
