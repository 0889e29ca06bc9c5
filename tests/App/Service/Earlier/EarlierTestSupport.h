/*
 * Shared support for the tests of the earlier services: it builds nodes and categories, puts them
 * into the module table and records what a clean reports. A test usually installs its categories,
 * starts a scan or clean, runs the main queue until the end is reported, and then reads the table
 * back. The table outlives a single test, so each test has to install the module it works on.
 */
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Earlier/CleanProtocol.h"
#include "App/Service/Scan/FolderInfo.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace earliertest {

using sweepora::Category;
using sweepora::FolderInfo;
using sweepora::FolderInfoPtr;

// Builds a node in memory without touching the disk. The name is what follows the last slash, so
// /a/b.txt gives b.txt; a path without a slash is used whole, and one ending in a slash gives an
// empty name.
inline FolderInfoPtr node(const std::string& path, std::int64_t checked, std::int64_t size = 10,
                          std::vector<FolderInfoPtr> children = {}) {
    sweepora::FolderInfoFields fields;
    fields.name = path.substr(path.find_last_of('/') + 1);
    fields.url = platform::URL::fileURLWithPath(path);
    fields.size = size;
    fields.checked = checked;
    fields.children = std::move(children);
    return FolderInfo::make(std::move(fields));
}

// The category's size is not summed from its files; a test that needs one sets it.
inline Category category(std::vector<FolderInfoPtr> files, std::int64_t state = 1, std::string type = "Folder") {
    Category made;
    made.files = std::move(files);
    made.state = state;
    made.type = std::move(type);
    return made;
}

// Puts `categories` at `moduleIndex` of the earlier table, with empty modules before it.
inline void installModule(std::size_t moduleIndex, std::vector<Category> categories) {
    auto& modules = sweepora::AppModuleService::appModules();
    // The table only grows, so modules installed by earlier tests stay in place.
    if (modules.size() <= moduleIndex) modules.resize(moduleIndex + 1);
    modules[moduleIndex].categories = std::move(categories);
}

// Joins name and index, as in kept@0, so one matcher checks both which nodes stayed and how they
// were numbered.
inline std::vector<std::string> names(const std::vector<FolderInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& each : nodes) result.push_back(each->name + "@" + std::to_string(each->findex));
    return result;
}

// Runs the main queue until everything posted so far has run.
inline void drain() {
    bool done = false;
    // The main queue runs blocks in the order they were posted, so once this one has run the
    // earlier ones have too. Blocks which those post in turn are not waited for.
    platform::DispatchQueue::main().async([&] { done = true; });
    platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(5));
}

// What a clean told its receiver, on the main queue.
class CleanRecorder : public sweepora::CleanProtocol {
public:
    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool, const sweepora::Folders&, std::int64_t) override {}
    void installFail(const std::string&, std::int64_t) override {}

    void cleanProcessed(const std::string& path, std::int64_t size) override { gone.emplace_back(path, size); }
    void cleanPercent(float percent, float categoryPercent) override {
        percents.emplace_back(percent, categoryPercent);
    }
    void cleanFinished(bool ok, const std::vector<std::string>& errors, std::int64_t number, std::int64_t size) override {
        // Counted rather than flagged, so a test can check that the end was reported exactly once.
        ++finishes;
        result = ok;
        errorFiles = errors;
        fileNumber = number;
        fileSize = size;
    }
    void cleanInstallFail(const std::string& error, std::int64_t, std::int64_t) override {
        installErrors.push_back(error);
    }

    // Gives false after ten seconds without a finish. The count is never reset, so a second run
    // needs a new recorder; otherwise the wait ends at once.
    bool waitForFinish() {
        return platform::DispatchQueue::pumpMainUntil([&] { return finishes > 0; }, std::chrono::seconds(10));
    }

    std::vector<std::pair<std::string, std::int64_t>> gone;
    std::vector<std::pair<float, float>> percents;
    std::vector<std::string> installErrors;
    int finishes = 0;
    bool result = false;
    std::vector<std::string> errorFiles;
    // -1 tells a clean that never finished from one that removed nothing.
    std::int64_t fileNumber = -1;
    std::int64_t fileSize = -1;
};

}  // namespace earliertest
