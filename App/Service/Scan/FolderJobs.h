#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ResourceValues.h"

namespace sweepora {

// The index of no job: the parent of a root's job.
inline constexpr std::size_t noFolderJob = std::numeric_limits<std::size_t>::max();

// The one parallel walk: every folder is a job on all cores, and a job adds the jobs of the folders
// it finds. A job keeps its place (and index) for good, and a folder's job always comes after the job
// that found it, so reading the jobs from the back meets every folder before its parent.
template <typename Job>
class FolderJobs {
public:
    using Run = std::function<void(Job& job, std::size_t index, FolderJobs& jobs)>;
    explicit FolderJobs(Run run) : run_(std::move(run)) {}

    std::size_t spawn(Job job) {
        Job* added = nullptr;
        std::size_t index = 0;
        {
            std::lock_guard guard(lock_);
            index = jobs_.size();
            added = &jobs_.emplace_back(std::move(job));
        }
        group_.async(queue_, [this, added, index] { run_(*added, index, *this); });
        return index;
    }

    // The job at `index`, while jobs may still be added (its place never changes).
    Job& at(std::size_t index) {
        std::lock_guard guard(lock_);
        return jobs_[index];
    }

    // Waits for every job, those added meanwhile included; then the jobs can be read.
    std::deque<Job>& finished() {
        group_.wait();
        return jobs_;
    }

private:
    Run run_;
    std::mutex lock_;
    std::deque<Job> jobs_;
    platform::DispatchGroup group_;
    platform::DispatchQueue queue_ = platform::DispatchQueue::global(platform::QoS::userInitiated);
};

// The folders above a job, by device and inode: a folder that is its own ancestor (a bind mount of a
// parent) is never entered, or the walk would go round.
class FolderAncestors {
public:
    FolderAncestors() = default;
    // Those of the items of `folder`: the folder itself (when it is one) and nothing above.
    explicit FolderAncestors(const platform::ResourceValues& folder) {
        if (folder.isDirectory) chain_.emplace_back(folder.device, folder.inode);
    }

    bool isLoop(const platform::ResourceValues& folder) const {
        return std::find(chain_.begin(), chain_.end(), Identity{folder.device, folder.inode}) != chain_.end();
    }
    // Those of the items of `folder`, one of this job's items.
    FolderAncestors below(const platform::ResourceValues& folder) const {
        FolderAncestors deeper = *this;
        deeper.chain_.emplace_back(folder.device, folder.inode);
        return deeper;
    }

private:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<Identity> chain_;
};

}  // namespace sweepora
