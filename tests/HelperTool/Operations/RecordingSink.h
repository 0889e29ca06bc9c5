#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace sweepora::fakes {

/// Records every callback; `onProcessed` lets a test act in the middle of a run.
class RecordingSink : public ProgressSink {
public:
    struct Finished {
        bool result;
        Folders folders;
        std::int64_t moduleIndex;
    };

    void processed(const std::string& path, std::int64_t size, std::int64_t moduleIndex) override {
        {
            std::lock_guard lock(mutex_);
            processed_.push_back({path, size});
            moduleIndices_.push_back(moduleIndex);
        }
        if (onProcessed) onProcessed(path);
    }

    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override {
        std::lock_guard lock(mutex_);
        finished_.push_back({result, folders, moduleIndex});
    }

    std::vector<std::pair<std::string, std::int64_t>> processedCalls() const {
        std::lock_guard lock(mutex_);
        return processed_;
    }
    std::vector<Finished> finishedCalls() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }
    /// The one answer; fails the test's expectations through an empty optional otherwise.
    std::optional<Finished> onlyAnswer() const {
        std::lock_guard lock(mutex_);
        if (finished_.size() != 1) return std::nullopt;
        return finished_.front();
    }
    std::vector<std::int64_t> moduleIndices() const {
        std::lock_guard lock(mutex_);
        return moduleIndices_;
    }

    std::function<void(const std::string& path)> onProcessed;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::int64_t>> processed_;
    std::vector<std::int64_t> moduleIndices_;
    std::vector<Finished> finished_;
};

}  // namespace sweepora::fakes
