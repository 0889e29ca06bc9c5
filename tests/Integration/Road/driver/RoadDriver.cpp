// The application side of the road test: cleans the paths it is given (all ticked except those
// after "--unticked") through CleanServices and prints what it heard, one line per report; or,
// given "--shred" and a path, shreds it as the file manager does and prints "shredded" or "kept".
// Each item carries its identity as found at the start, as a scan's would. With "--pause FOLDER", the clean writes FOLDER/asked when it would ask to allow the helper and waits
// for FOLDER/allowed, so the test can change the disk between the two roads. With "--duplicates
// ROOT", a duplicate scan of ROOT finds the items, and the given path is the copy ticked and
// cleaned as the duplicate screens clean it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Clean/MultipleCleanService.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/FileManager/ShredJob.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"

namespace {

class Printer : public sweepora::CleanServiceProtocol {
public:
    std::atomic<bool> over{false};
    void allFinish(const std::vector<sweepora::CategoryInfo>& finishCategory) override {
        std::lock_guard lock(mutex_);
        for (const auto& category : finishCategory)
            for (const auto& detail : category.details)
                std::cout << "kept " << detail->findex << " " << detail->url.path() << std::endl;
        std::cout << "allFinish" << std::endl;
        over = true;
    }
    void progress(std::int64_t, const std::string& path) override {
        std::lock_guard lock(mutex_);
        std::cout << "progress " << path << std::endl;
    }
    void percent(float) override {}
    void allowHelper(sweepora::HelperItems items, std::function<void(bool allowed)> answer) override {
        if (!pause.empty()) {
            std::ofstream(pause + "/asked") << items.total();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!std::filesystem::exists(pause + "/allowed") && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        answer(true);
    }
    void notRemoved(const std::vector<sweepora::RemovalFailure>& failures) override {
        std::lock_guard lock(mutex_);
        for (const auto& failure : failures) std::cout << "notRemoved " << failure.path << ": " << failure.reason << std::endl;
    }

    std::string pause;

private:
    std::mutex mutex_;
};

int shred(const std::string& path) {
    std::optional<bool> outcome;
    auto job = sweepora::ShredJob::start(
        path, [&](const std::string&, bool shredded, const std::string&) { outcome = shredded; });
    if (!job || !platform::DispatchQueue::pumpMainUntil([&] { return outcome.has_value(); }, std::chrono::seconds(90))) {
        std::cout << "timeout" << std::endl;
        return 2;
    }
    std::cout << (*outcome ? "shredded" : "kept") << std::endl;
    return 0;
}

int untilOver(const Printer& printer) {
    if (platform::DispatchQueue::pumpMainUntil([&] { return printer.over.load(); }, std::chrono::seconds(60))) return 0;
    std::cout << "timeout" << std::endl;
    return 2;
}

// The copy at `ticked` among what a duplicate scan of `root` found, ticked; nothing when the scan
// found no such copy.
std::optional<std::vector<sweepora::CategoryInfo>> scannedCopies(const std::string& root, const std::string& ticked) {
    sweepora::DuplicateService::limitSize = 1;
    sweepora::DuplicateService::setScanPath(root);
    sweepora::FeatureInfo feature;
    feature.finder = 7117;
    std::int64_t finder = 0;
    for (const char* title : {"All", "Medias", "Picutre", "Documents", "Other", "Folder", "File", "Elsewhere"})
        feature.categoryInfo.push_back(sweepora::CategoryInfo{.finder = finder++, .title = title});
    std::optional<sweepora::FeatureInfo> found;
    sweepora::DuplicateService::scanDuplicate(
        feature, "pro", [](const std::string&, std::int64_t) {}, [](float) {}, [](std::int64_t, std::int64_t) {},
        [&found](sweepora::FeatureInfo scanned, std::int64_t) { found = std::move(scanned); },
        platform::DispatchQueue::concurrent("scanDispatch"));
    if (!platform::DispatchQueue::pumpMainUntil([&] { return found.has_value(); }, std::chrono::seconds(60)))
        return std::nullopt;
    bool tickedOne = false;
    for (const auto& group : found->categoryInfo.front().details)
        for (const auto& member : group->children)
            if (member->url.path() == ticked) member->state = 1, tickedOne = true;
    if (!tickedOne) return std::nullopt;
    return found->categoryInfo;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--shred") return shred(argv[2]);
    auto printer = std::make_shared<Printer>();
    sweepora::CategoryInfo category;
    category.finder = 0;
    bool ticked = true;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        if (path == "--unticked") {
            ticked = false;
            continue;
        }
        if (path == "--pause" && i + 1 < argc) {
            printer->pause = argv[++i];
            continue;
        }
        if (path == "--duplicates" && i + 2 < argc) {
            const auto copies = scannedCopies(argv[i + 1], argv[i + 2]);
            if (!copies) {
                std::cout << "no such copy" << std::endl;
                return 2;
            }
            sweepora::MultipleCleanService::multipleSameFileCleanModel(7117, *copies, printer);
            return untilOver(*printer);
        }
        const auto values = platform::FileManager::resourceValues(path);
        category.details.push_back(sweepora::DetailInfo::make({
            .state = ticked ? 1 : 0,
            .findex = static_cast<std::int64_t>(category.details.size()),
            .title = path,
            .size = 1,
            .url = platform::URL::fileURLWithPath(path),
            .canModify = platform::FileManager::isDeletableFile(path),
            .scanned = values ? platform::ItemIdentity::of(*values) : platform::ItemIdentity{},
        }));
    }
    sweepora::CleanServices::cleanModule(0, {category}, printer);
    return untilOver(*printer);
}
