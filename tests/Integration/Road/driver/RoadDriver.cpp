// The application side of the road test: cleans the paths it is given (all ticked except those
// after "--unticked") through CleanServices and prints what it heard, one line per report; or,
// given "--shred" and a path, shreds it as the file manager does and prints "shredded" or "kept".
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Clean/CleanServices.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--shred") return shred(argv[2]);
    sweepora::CategoryInfo category;
    category.finder = 0;
    bool ticked = true;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        if (path == "--unticked") {
            ticked = false;
            continue;
        }
        category.details.push_back(sweepora::DetailInfo::make({
            .state = ticked ? 1 : 0,
            .findex = static_cast<std::int64_t>(category.details.size()),
            .title = path,
            .size = 1,
            .url = platform::URL::fileURLWithPath(path),
            .canModify = platform::FileManager::isDeletableFile(path),
        }));
    }
    auto printer = std::make_shared<Printer>();
    sweepora::CleanServices::cleanModule(0, {category}, printer);
    if (!platform::DispatchQueue::pumpMainUntil([&] { return printer->over.load(); }, std::chrono::seconds(60))) {
        std::cout << "timeout" << std::endl;
        return 2;
    }
    return 0;
}
