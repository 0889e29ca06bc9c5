#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Model/Earlier/Services.h"
#include "App/Service/Earlier/CleanProtocol.h"

namespace sweepora {

// The state of one earlier module clean. Indices address the module's categories as the run
// began (`categories`); the model update resolves them to those nodes, so it stays right whatever
// was taken out before. Counters and tables are guarded by `mutex`; the module table is changed on
// the main queue only.
class CleanManager : public DeleteFilesProgressProtocol, public std::enable_shared_from_this<CleanManager> {
public:
    using FileTable = std::map<std::int64_t, std::vector<std::int64_t>>;
    using ChildrenTable = std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>>;

    CleanManager(std::int64_t moduleIndex, std::int64_t totalCategoryNumber, std::shared_ptr<CleanProtocol> cleanService)
        : totalCategoryNumer(totalCategoryNumber), moduleIndex(moduleIndex), cleanService(std::move(cleanService)) {}

    // The road answers each category's request on its own receiver (ModuleCleanService), which
    // calls the three operations below; these entry points take nothing.
    void installFail(const std::string&, std::int64_t) override {}
    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool, const Folders&, std::int64_t) override {}

    // One category is over; the last one updates the module table and reports the run's end.
    void finished(bool result, const std::vector<std::string>& errorFiles);
    // The helper could not be installed: takes what this process removed out of the table, reports.
    void installFail(const std::string& error);
    // Reports one item as gone, sized as it was handed to the road (0 when it was not).
    void processed(const std::string& url, std::int64_t size);

    std::int64_t cleanNumber = 0;
    std::int64_t totalCategoryNumer;
    std::int64_t moduleIndex;
    std::map<std::string, std::int64_t> allFilePathAndSize;
    FileTable commonCleanRemoveFolderDict;
    ChildrenTable commonCleanChildrenRemoveFolderDict;
    std::int64_t commonCleanFileNumber = 0;
    std::int64_t commonCleanFileSize = 0;
    FileTable helperToolRemoveFolderDict;
    ChildrenTable helperToolChildrenRemoveFolderDict;
    std::int64_t helperFileNumber = 0;
    std::int64_t helperFileSize = 0;
    std::shared_ptr<CleanProtocol> cleanService;

    std::vector<Category> categories;
    // Each item handed to the helper, by the path it is requested under: its delete entry, indices
    // [ci, fi] or [ci, fi, child] and what the scan saw of it.
    Folders roadEntries;
    // Checked nodes of a "Localization" category: each leaves once its children are all gone, as
    // one that still holds a child is still on the disk.
    std::set<std::pair<std::int64_t, std::int64_t>> localizationFiles;
    // Items that could neither be removed nor found missing.
    std::vector<std::string> failedFiles;
    bool result = true;
    std::recursive_mutex mutex;
};

// The earlier module clean: removes what is ticked in one module of the earlier table, in this
// process where it can and through the privileged helper otherwise, then takes it out of the table.
class ModuleCleanService : public Services {
public:
    // Returns at once; the run goes on on a global queue and reports to `cleanService` on the main queue.
    static void cleanModule(std::int64_t moduleIndex, std::shared_ptr<CleanProtocol> cleanService);
    // The checked children of one file; the file itself is left alone.
    static void cleanChildrenModule(std::int64_t moduleIndex, const FolderInfoPtr& file, std::int64_t ci, std::int64_t fi,
                                    std::map<std::string, std::int64_t>& helpToolFolder, CleanManager& cleanManager);
    // The model update at the run's end, children first. Main queue.
    static void updateModuleCategoryAndDetail(CleanManager& cleanManager);
    static void cleanChildrenFile(CleanManager& cleanManager);
    static void cleanFile(CleanManager& cleanManager);
    // Only what this process removed; the helper's tables stay.
    static void helperToolInstallError(CleanManager& cleanManager);
};

}  // namespace sweepora
