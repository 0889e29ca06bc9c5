/*
 * Adds up the bytes below a set of roots in one shared job run. Each folder is a job that lists
 * only its own items and spawns a job for every subfolder that does not loop. When the jobs have
 * ended, one pass rolls the sums up into the parents, and a root's entry then holds its whole
 * subtree.
 */
#include "App/Service/Scan/FolderSizes.h"

#include <deque>
#include <utility>

#include "App/Service/Scan/FolderJobs.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora::FolderSizes {

namespace {

struct SizeFolder {
    std::string path;
    std::size_t parent = noFolderJob;
    FolderAncestors ancestors;
    int64_t size = 0;  // of its own items; of its whole subtree once summed
};

// Walks every folder below the roots and sums each subtree; `rootJobs` gets each root's job (none for
// a root that is not a folder).
std::deque<SizeFolder>& walk(FolderJobs<SizeFolder>& jobs, const std::vector<std::string>& roots,
                             std::vector<std::size_t>& rootJobs) {
    for (const std::string& root : roots) {
        const auto values = root.empty() ? std::nullopt : platform::FileManager::resourceValues(root);
        rootJobs.push_back(values && values->isDirectory
                               ? jobs.spawn({root, noFolderJob, FolderAncestors(*values), 0})
                               : noFolderJob);
    }
    auto& folders = jobs.finished();
    // Runs from last to first because a subfolder sits behind the folder that spawned it, so its
    // sum is complete before it is passed up. With own sizes 5, 3 and 2 in a chain of three, the
    // middle one becomes 5 and the root 10.
    for (std::size_t i = folders.size(); i-- > 0;)
        if (folders[i].parent != noFolderJob) folders[folders[i].parent].size += folders[i].size;
    return folders;
}

FolderJobs<SizeFolder> sizeJobs() {
    return FolderJobs<SizeFolder>([](SizeFolder& folder, std::size_t index, FolderJobs<SizeFolder>& all) {
        // One level only: deeper levels are jobs of their own and would otherwise be counted
        // twice.
        platform::DirectoryEnumerator listing(folder.path, {.skipsSubdirectoryDescendants = true});
        while (auto entry = listing.nextObject()) {
            if (!entry->values.isDirectory)
                folder.size += entry->values.fileSize.value_or(0);
            else if (!folder.ancestors.isLoop(entry->values))
                all.spawn({std::move(entry->path), index, folder.ancestors.below(entry->values), 0});
        }
    });
}

}  // namespace

std::vector<int64_t> below(const std::vector<std::string>& folders) {
    FolderJobs<SizeFolder> jobs = sizeJobs();
    std::vector<std::size_t> rootJobs;
    const auto& walked = walk(jobs, folders, rootJobs);
    std::vector<int64_t> sizes;
    // A root without a job still gets its 0, which keeps the results in step with `folders`.
    for (std::size_t job : rootJobs) sizes.push_back(job == noFolderJob ? 0 : walked[job].size);
    return sizes;
}

int64_t below(const std::string& folder) { return below(std::vector<std::string>{folder}).front(); }

}  // namespace sweepora::FolderSizes
