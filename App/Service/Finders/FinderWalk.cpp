/*
 * Lists a scan folder and walks its items, either with the common walker or with a parallel tree
 * walk. The tree walk has two phases for each top-level folder: worker threads read and judge the
 * folders in no set order and record steps, then the calling thread replays those steps depth
 * first, so that decisions depending on order get a fixed one. What was read stays in the tree,
 * with byte totals, for lookups after the walk. The seen-files table tells whether a device and
 * inode pair came up before, and it takes no lock, so it belongs in the replay and not in the
 * judging. The parallel loops at the end share out indices through one atomic counter and block
 * until the workers finish.
 */
#include "App/Service/Finders/FinderWalk.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DeletionCheck.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/Processors.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

// The node of a file the walk took, as the walker makes one; `folder` is the shared text of its
// folder's path with a final "/".
DetailInfoPtr fileNode(const URLResourceValues& values, const SharedText& folder, int64_t findex, bool removable) {
    // The path is held as two parts, the folder's shared text and the item's name, so the nodes of
    // one folder need not each carry a full copy of it.
    DetailFields fields = FolderServices::walkedFields(values, SharedText(folder, values.all().name));
    fields.findex = findex;
    fields.size = values.all().fileSize.value_or(0);
    fields.kind = DetailKind::File;
    fields.canModify = removable;
    return DetailInfo::make(std::move(fields));
}

}  // namespace

std::vector<platform::URL> FinderWalk::topLevelItems(const std::string& folder, const FinderCallbacks::Progress& progress) {
    // A chosen folder (or Documents, Pictures) that is a link is followed here, once; nothing below
    // it ever is.
    std::string root = folder;
    // When the link cannot be resolved, `root` stays the link itself; a dangling link then fails
    // the directory test below and is reported as unreadable.
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error)) {
        const auto target = std::filesystem::canonical(folder, error);
        if (!error) root = target.native();
    }
    bool unreadable = !platform::FileManager::isDirectory(root);
    std::vector<platform::URL> items;
    if (!unreadable) {
        platform::DirectoryEnumerator listing(root,
                                              {.skipsHiddenFiles = true,
                                               .skipsPackageDescendants = true,
                                               .skipsSubdirectoryDescendants = true},
                                              [&unreadable](const std::string&, std::error_code) {
                                                  unreadable = true;
                                                  return false;
                                              });
        while (auto entry = listing.nextObject()) items.push_back(platform::URL::fileURLWithPath(entry->path));
    }
    if (unreadable) {
        // Said, so that an empty result is never mistaken for a folder without copies or large files.
        platform::SystemLog::write(platform::SystemLog::Level::error, "Cannot scan the folder " + folder);
        // The message names the folder as the caller gave it, not the target of a link.
        if (progress) progress(SwitchLanguageService::getLocalString("The folder cannot be read:") + " " + folder, 0);
    }
    return items;
}

std::vector<DetailInfoPtr> FinderWalk::walk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                            platform::DirectoryEnumerationOptions options, int64_t scanID,
                                            const FinderCallbacks::Progress& progress,
                                            const FinderCallbacks::ShowPercent& showPercent,
                                            const FolderServices::Filter& filter,
                                            const std::function<void(const RootResult& item)>& itemDone) {
    std::vector<DetailInfoPtr> nodes;
    const auto count = static_cast<float>(items.size());
    FolderServices::ShowPercent share;
    // The walker's percent is for a single item, so it is scaled by the number of items: with 4
    // items, a finished one (1.0) adds 0.25. With no items the loop below never runs, so nothing
    // is divided by zero.
    if (showPercent) share = [showPercent, count](float percent) { showPercent(percent / count); };
    for (const platform::URL& item : items) {
        // Items are handed over one at a time so that `itemDone` follows each of them. The
        // callback fills the local `nodes`, which is returned below, so this relies on it being
        // called before urlsInfoList returns.
        FolderServices::urlsInfoList({item}, 0, keys, options, scanID, progress, share, filter,
                                     [&](const std::vector<RootResult>& results) {
                                         for (const RootResult& result : results) {
                                             nodes.insert(nodes.end(), result.details.begin(), result.details.end());
                                             if (itemDone) itemDone(result);
                                         }
                                     });
    }
    return nodes;
}

std::vector<DetailInfoPtr> FinderWalk::treeWalk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                                platform::DirectoryEnumerationOptions options, int64_t scanID,
                                                const FinderCallbacks::Progress& progress,
                                                const FinderCallbacks::ShowPercent& showPercent, const Judge& judge,
                                                const Admit& admit, const std::function<void()>& itemDone, Tree& tree) {
    // Read once: every folder's items are judged for the user the walk began as.
    const platform::detail::Credentials credentials = platform::detail::Credentials::current();
    // Runs on the job threads, one call per folder, and writes to nothing shared but its own
    // folder and the job list. Anything that depends on what came earlier in the walk belongs in
    // `admit`.
    const auto readFolder = [&](Folder& folder, std::size_t, FolderJobs<Folder>& jobs) {
        // One buffer of 4096 words of 8 bytes (32 KiB) per thread, reused from folder to folder.
        thread_local std::vector<std::uint64_t> buffer(4096);
        // A suspended scan reads no further folder, and what it did not read is unread (asked once a
        // folder: the scan states share one lock).
        if (Service::ScanStatus::isSuspended(scanID)) {
            folder.listing.error = std::make_error_code(std::errc::operation_canceled);
            return;
        }
        folder.listing = platform::FolderListing::readFolderAt(folder.path, folder.identity, false, credentials, buffer);
        // An unread folder keeps its error but has no steps, no subfolder entries and size 0, so
        // the replay passes straight through it.
        if (folder.listing.error) return;
        auto& records = folder.listing.items;
        auto& paths = folder.listing.paths;
        const auto& access = folder.listing.access;
        // Kept parallel to the items: an entry stays `none` for a file, a link or a loop.
        folder.subfolders.assign(records.size(), none);
        std::optional<SharedText> folderText;  // made for the first node
        // Numbers the nodes made in this folder. Empty files use no number: taken files of 10, 0
        // and 20 bytes give nodes 0 and 1 and one step without a node.
        int64_t made = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const platform::ResourceValues& record = records[i];
            // Only the folder's own files and links are added here; what lies in subfolders is
            // added once all of them are read.
            if (!record.isDirectory) folder.size += record.fileSize.value_or(0);
            const bool removable = access && access->allowsRemoval(credentials.uid, record.ownerID);
            bool walkedInto = false;
            // Items of a folder that is not visible are not judged, and its subfolders inherit
            // that, so a whole hidden or skipped subtree is read without leaving a step.
            if (folder.visible && !(options.skipsHiddenFiles && record.isHidden)) {
                // The path is moved into `values` to save a copy and put back after judging,
                // because the spawn below and the replay both need it.
                URLResourceValues values(std::move(paths[i]), record, keys);
                Verdict verdict = judge(values, folder.level, removable);
                if (verdict == Verdict::take && record.isDirectory) verdict = Verdict::skip;
                if (verdict != Verdict::skip) {
                    Folder::Step step{i, verdict, nullptr};
                    if (verdict == Verdict::take) {
                        // Posted before `admit` has its say, so progress can name a file that the
                        // replay then drops, such as a second hard link.
                        postToMain(progress, values.itemPath(), record.fileSize.value_or(0));
                        if (record.fileSize.value_or(0) > 0) {
                            if (!folderText) folderText.emplace(folder.path + '/');
                            step.node = fileNode(values, *folderText, made++, removable);
                        }
                    }
                    // A package can still get a step, and so be offered, while the items inside it
                    // are read but not replayed.
                    walkedInto = (verdict == Verdict::enter || verdict == Verdict::offer) && record.isDirectory &&
                                 !(record.isPackage && options.skipsPackageDescendants);
                    folder.steps.push_back(std::move(step));
                }
                paths[i] = values.takeItemPath();
            }
            if (!record.isDirectory) continue;
            // A folder that is its own ancestor, as a bind mount can make it, would otherwise be
            // read without end.
            if (folder.ancestors.isLoop(record)) {
                folder.holdsLoop = true;
                continue;
            }
            folder.subfolders[i] = jobs.spawn({.path = paths[i],
                                               .identity = std::pair(record.device, record.inode),
                                               .item = folder.item,
                                               .level = folder.level + 1,
                                               .ancestors = folder.ancestors.below(record),
                                               .visible = walkedInto,
                                               .removable = removable});
        }
    };

    std::vector<DetailInfoPtr> nodes;
    for (const platform::URL& item : items) {
        const std::string path = FolderServices::handleURLToString(item);
        const auto values = path.empty() ? std::nullopt : platform::FileManager::resourceValues(path);
        if (values && values->isDirectory) {
            FolderJobs<Folder> jobs(readFolder);
            // The top-level folder becomes index 0, visible and at level 1 by default, and is
            // itself neither judged nor admitted. Its `item` is the place the finished folders
            // take in `items_` just below, so nothing may be added to the tree in between.
            jobs.spawn({.path = path,
                        .identity = std::pair(values->device, values->inode),
                        .item = tree.items_.size(),
                        .ancestors = FolderAncestors(*values)});
            auto& folders = tree.items_.emplace_back(std::move(jobs.finished()));
            // The map's keys are views of the folders' own path strings, so a folder's `path` must
            // stay unchanged while the tree is in use.
            for (std::size_t i = 0; i < folders.size(); ++i)
                tree.byPath_.emplace(folders[i].path, std::pair(tree.items_.size() - 1, i));
            // Sizes below each folder: every folder comes after its parent.
            for (std::size_t i = folders.size(); i-- > 0;)
                for (std::size_t child : folders[i].subfolders)
                    if (child != none) folders[i].size += folders[child].size;
            // An explicit stack in place of recursion, so deep trees do not use up the call stack.
            // A subfolder's steps are replayed in full before the next step of its parent.
            std::vector<std::pair<std::size_t, std::size_t>> open{{0, 0}};  // folder, next step
            while (!open.empty()) {
                auto& [index, next] = open.back();
                Folder& folder = folders[index];
                if (next == folder.steps.size()) {
                    open.pop_back();
                    continue;
                }
                // The position is advanced before a subfolder is pushed, since the push may move
                // the stack's storage and leave `index` and `next` dangling.
                Folder::Step& step = folder.steps[next++];
                std::string& itemPath = folder.listing.paths[step.item];
                URLResourceValues values(std::move(itemPath), folder.listing.items[step.item], keys);
                // `admit` gets a plain pointer, null for a folder or an empty file; the step owns
                // the node until it is admitted.
                const bool admitted = admit(values, step.verdict, step.node.get());
                itemPath = values.takeItemPath();
                if (!admitted) continue;
                if (step.node) nodes.push_back(std::move(step.node));
                const std::size_t child = folder.subfolders[step.item];
                if (child != none && folders[child].visible) open.emplace_back(child, 0);
            }
            // What is decided after the walk needs only the folders' own paths and their items' names.
            for (Folder& folder : folders) {
                // Also frees the nodes that were not admitted. The records, subfolder indices and
                // sizes stay for the tree's lookups.
                folder.steps = {};
                folder.listing.paths = {};
            }
        } else if (values) {
            // A plain top-level item (a link stays a link): judged and admitted on its own.
            platform::DeletionCheck deletable;
            const bool removable = deletable.isDeletable(path, *values);
            const URLResourceValues itemValues(path, *values, keys);
            const Verdict verdict = judge(itemValues, 0, removable);
            // With no folder to walk into, only `take` has an effect here; `enter` and `offer` are
            // passed over.
            if (verdict == Verdict::take && !values->isDirectory) {
                postToMain(progress, path, values->fileSize.value_or(0));
                DetailInfoPtr node;
                if (values->fileSize.value_or(0) > 0) {
                    node = fileNode(itemValues, SharedText(platform::path::folderOf(path) + '/'), 0, removable);
                    node->url = NodeURL(item);
                }
                // `admit` comes first in the condition so that it is asked about an empty file
                // too, although no node follows.
                if (admit(itemValues, verdict, node.get()) && node) nodes.push_back(std::move(node));
            }
        }
        // Posted even when the item could not be read, so the shares still add up to 1.
        postToMain(showPercent, 1.0f / static_cast<float>(items.size()));
        if (itemDone) itemDone();
    }
    return nodes;
}

const FinderWalk::Folder* FinderWalk::Tree::folderAt(const std::string& path) const {
    // The path must match the stored text exactly. The pointer returned refers into the tree and
    // must not outlive it.
    const auto found = byPath_.find(path);
    return found == byPath_.end() ? nullptr : &items_[found->second.first][found->second.second];
}

const FinderWalk::Folder* FinderWalk::Tree::subfolder(const Folder& folder, std::size_t item) const {
    // The bounds check covers a folder that could not be read, whose `subfolders` is empty.
    // `folder` must come from this same tree, as its `item` picks the list searched.
    const std::size_t child = item < folder.subfolders.size() ? folder.subfolders[item] : none;
    return child == none ? nullptr : &items_[folder.item][child];
}

bool FinderWalk::SeenFiles::firstVisit(const URLResourceValues& values) {
    const auto& all = values.all();
    // Keeps the table at most half full, which guarantees that a probe meets an unused slot and
    // ends. The first call makes 1024 slots; with 512 used, 2 * 513 exceeds 1024 and the table
    // grows to 2048. The entries are inserted afresh because their places depend on the table's
    // size.
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(1024, 2 * slots_.size())));
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.device != Slot::unused) insert(slot.device, slot.inode);
    }
    return insert(all.device, all.inode);
}

bool FinderWalk::SeenFiles::insert(std::uint64_t device, std::uint64_t inode) {
    // Inodes come in runs: mixed well, or the probes would run along them.
    std::uint64_t mixed = inode ^ (device * 0x9E3779B97F4A7C15ull);
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    // Works only for a power of two, which starting at 1024 and doubling keeps true: 1024 slots
    // give the mask 1023, and a probe past slot 1023 wraps to 0.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(mixed) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        // Entries are never removed, so the first unused slot on the way proves that the file is
        // new.
        if (slot.device == Slot::unused) {
            slot = {device, inode};
            ++used_;
            return true;
        }
        if (slot.device == device && slot.inode == inode) return false;
    }
}

void FinderWalk::parallelFor(std::size_t count, const std::function<void(std::size_t index)>& work) {
    // As many workers as processors the process may run on: more only take turns on them.
    parallelForRanges(count, 1, std::size_t(platform::usableProcessors()), [&work](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) work(i);
    });
}

void FinderWalk::parallelForRanges(std::size_t count, std::size_t most, std::size_t workers,
                                   const std::function<void(std::size_t begin, std::size_t end)>& work) {
    // Also protects the clamp below, whose upper bound must not be less than 1.
    if (count == 0) return;
    workers = std::clamp<std::size_t>(workers, 1, count);
    most = std::max<std::size_t>(most, 1);
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    platform::DispatchGroup group;
    const auto queue = platform::DispatchQueue::global(platform::QoS::userInitiated);
    for (std::size_t w = 0; w < workers; ++w) {
        group.async(queue, [next, count, most, workers, &work] {
            // A range is a share of what is left, so that the last ones are short and the workers end
            // about together.
            for (std::size_t begin = next->load();;) {
                if (begin >= count) return;
                // With 100 indices left and 4 workers a range is 100 / 16 = 6 long, if `most`
                // allows it, and the next is 94 / 16 = 5. Below 16 left the quotient is 0 and is
                // raised to 1. A range never reaches past `count`.
                const std::size_t length = std::clamp<std::size_t>((count - begin) / (4 * workers), 1, most);
                // On failure `begin` is reloaded with the counter's current value, so the loop
                // works out a new range from there and no index is handed out twice.
                if (!next->compare_exchange_weak(begin, begin + length)) continue;
                work(begin, begin + length);
                begin = next->load();
            }
        });
    }
    // The workers hold `work` by reference, so returning before they end would leave them with a
    // dangling one.
    group.wait();
}

}  // namespace sweepora
