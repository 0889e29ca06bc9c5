#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Support/RedirectedPlaces.h"

namespace findertest {

// What a scan reported through its callbacks; `done` counts and the scan state seen at the first one.
template <typename Result>
struct Recorder {
    std::mutex lock;
    std::vector<std::pair<std::string, int64_t>> progress;
    std::vector<float> shares;
    std::vector<std::pair<int64_t, int64_t>> singles;
    int doneCalls = 0;
    std::optional<int> stateAtDone;
    Result result{};
    int64_t total = 0;
};

template <typename Result>
std::shared_ptr<Recorder<Result>> recorder() {
    return std::make_shared<Recorder<Result>>();
}

// The scan callbacks that only record: progress and shares may come from several threads.
template <typename Result>
auto recordProgress(const std::shared_ptr<Recorder<Result>>& seen) {
    return [seen](const std::string& path, int64_t size) {
        std::lock_guard guard(seen->lock);
        seen->progress.emplace_back(path, size);
    };
}
template <typename Result>
auto recordShares(const std::shared_ptr<Recorder<Result>>& seen) {
    return [seen](float share) {
        std::lock_guard guard(seen->lock);
        seen->shares.push_back(share);
    };
}
template <typename Result>
auto recordSingles(const std::shared_ptr<Recorder<Result>>& seen) {
    return [seen](int64_t category, int64_t size) { seen->singles.emplace_back(category, size); };
}

// Pumps the main queue until the first `done`, then a little longer to catch a second one.
template <typename Result>
void waitForDone(const std::shared_ptr<Recorder<Result>>& seen) {
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return seen->doneCalls > 0; }, std::chrono::seconds(20)));
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(30));
}

// The places redirected below `root`, with the home folder the finders walk made.
class RedirectedPlaces : public testsupport::RedirectedPlaces {
public:
    explicit RedirectedPlaces(const std::string& root) : testsupport::RedirectedPlaces(root) {
        std::filesystem::create_directories(home());
    }
    std::string home() const { return platform::Locations::home(); }
};

// A file of `size` bytes, each byte `fill`, with `tail` written over its end; parents created.
inline std::string writeFile(const std::string& path, std::size_t size, char fill = 'x', const std::string& tail = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block(64 * 1024, fill);
    for (std::size_t left = size - std::min(size, tail.size()); left > 0;) {
        const std::size_t n = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << tail.substr(tail.size() - std::min(size, tail.size()));
    return path;
}

// A sparse file: a large logical size that costs no disk.
inline std::string sparseFile(const std::string& path, std::uintmax_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(path, size);
    return path;
}

inline void ageBy(const std::string& path, std::chrono::hours age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

inline std::vector<std::string> memberPaths(const sweepora::DetailInfoPtr& group) {
    std::vector<std::string> paths;
    for (const auto& member : group->children) paths.push_back(member->url.path());
    return paths;
}

inline const sweepora::CategoryInfo& titled(const std::vector<sweepora::CategoryInfo>& categories,
                                            const std::string& title) {
    for (const auto& category : categories)
        if (category.title == title) return category;
    throw std::runtime_error("no category " + title);
}

}  // namespace findertest
