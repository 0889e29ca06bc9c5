#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Service/Scan/FolderJobs.h"
#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/URLResourceValues.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FolderListing.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The callbacks every finder's scan takes.
struct FinderCallbacks {
    using Progress = std::function<void(const std::string& path, int64_t size)>;
    using ShowPercent = std::function<void(float percent)>;
    using SingleDone = std::function<void(int64_t category, int64_t size)>;
};

// What the finders' walks share: the listing of a scan folder, one walk per top-level item with its
// share of the progress, and the rule that a file reached twice is one file.
class FinderWalk {
public:
    // The properties every finder's walk reads of an item.
    static ResourceKeys walkKeys() {
        return {ResourceKey::localizedName, ResourceKey::fileSize,    ResourceKey::effectiveIcon,
                ResourceKey::isRegularFile, ResourceKey::isDirectory, ResourceKey::isPackage,
                ResourceKey::isHidden,      ResourceKey::path,        ResourceKey::localizedTypeDescription};
    }

    // The visible items directly inside `folder`, in enumeration order, the folder itself resolved
    // once when it is a symbolic link. A folder that cannot be listed gives none and is said: in the
    // system log and, when given, through `progress` (a status text with size 0, on this thread).
    static std::vector<platform::URL> topLevelItems(const std::string& folder,
                                                    const FinderCallbacks::Progress& progress = {});

    // Walks each item with the common walker, one after another on the calling thread. The walker
    // posts `progress`; each finished item posts 1/N to `showPercent` and then calls `itemDone` here
    // with that item's result. Returns every node, in walk order.
    static std::vector<DetailInfoPtr> walk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                           platform::DirectoryEnumerationOptions options, int64_t scanID,
                                           const FinderCallbacks::Progress& progress,
                                           const FinderCallbacks::ShowPercent& showPercent,
                                           const FolderServices::Filter& filter,
                                           const std::function<void(const RootResult& item)>& itemDone);

    // A tree walk's answer for one item: passed over, taken as a node (files only; a folder taken
    // counts as passed over), a folder walked into without becoming a node, or a folder walked into
    // that its admitter may offer itself.
    enum class Verdict { skip, take, enter, offer };
    // Judges one item at `level` (1 for the items of a top-level folder, 0 for a top-level item that
    // is not a folder); `removable` says whether this process may remove it (its folder's access and
    // its owner). Called on many threads at once and in no set order: it must not depend on what it
    // judged before.
    using Judge = std::function<Verdict(const URLResourceValues& values, int level, bool removable)>;
    // Called on the calling thread in walk order for every item taken or entered, with its verdict
    // and, for a taken file with a size, the walker's node; false drops the item and, for a folder,
    // everything below it.
    using Admit = std::function<bool(const URLResourceValues& values, Verdict verdict, DetailInfo* node)>;

    // One folder as the tree walk read it: every item, hidden ones included, with its record.
    struct Folder {
        std::string path{};
        std::optional<platform::FolderListing::Identity> identity{};  // as its parent listed it
        std::size_t item = 0;                                         // the top-level item it lies in
        int level = 1;                                                // of the folder's own items
        FolderAncestors ancestors{};
        bool visible = true;     // inside the finder's walk: not hidden, not below a skipped folder or a package
        bool removable = false;  // this process may remove the folder itself
        // Its error when the folder could not be read; the items' paths are let go after the replay.
        platform::FolderListing listing{};
        std::vector<std::size_t> subfolders{};  // for each item, the index of the folder read there, or none
        bool holdsLoop = false;                 // an item is a folder above it, not read again
        int64_t size = 0;                       // bytes below it: lengths of every file and link at every depth

        struct Step {  // an item taken or entered, for the replay in walk order
            std::size_t item;
            Verdict verdict;
            DetailInfoPtr node;  // of a taken file with a size
        };
        std::vector<Step> steps{};
    };
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    // What a tree walk read below its top-level folders, kept for what is decided after it.
    class Tree {
    public:
        // The folder read at `path`, when the walk read one there.
        const Folder* folderAt(const std::string& path) const;
        // The folder read at items[item] of `folder`, if any.
        const Folder* subfolder(const Folder& folder, std::size_t item) const;

    private:
        friend class FinderWalk;
        std::vector<std::deque<Folder>> items_;  // the folders of each top-level folder, parents first
        std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> byPath_;
    };

    // The walk of `walk`, with the folders of each item listed and judged on all cores and the
    // order-dependent part (`admit`) replayed in walk order: the same nodes in the same order as a
    // walk whose filter judges and then admits. Each folder below the items is read once, hidden ones,
    // skipped ones and package contents included (they count in the sizes and in `tree`), with the
    // credentials the walk began with; a top-level item that is a link is judged as the link, never
    // followed. `progress` is posted as items are taken, so its order across folders is not the walk
    // order; each item then posts 1/N to `showPercent` and calls `itemDone`.
    static std::vector<DetailInfoPtr> treeWalk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                               platform::DirectoryEnumerationOptions options, int64_t scanID,
                                               const FinderCallbacks::Progress& progress,
                                               const FinderCallbacks::ShowPercent& showPercent, const Judge& judge,
                                               const Admit& admit, const std::function<void()>& itemDone, Tree& tree);

    // Hard links, bind mounts and roots reached through a link make one file appear under several
    // paths: a scan takes the first and passes over the others.
    class SeenFiles {
    public:
        // True the first time this file (by device and inode) is offered.
        bool firstVisit(const URLResourceValues& values);

    private:
        // Open addressing in one array: a scan asks for every item it admits, in walk order on one
        // thread, and a node allocated for each was most of that time.
        struct Slot {
            static constexpr std::uint64_t unused = ~std::uint64_t{0};  // no device: majors and minors are narrower
            std::uint64_t device = unused, inode = 0;
        };
        bool insert(std::uint64_t device, std::uint64_t inode);
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
    };

    // Runs `work(i)` for every i below `count` on every processor the process may run on and returns
    // when every call has ended.
    static void parallelFor(std::size_t count, const std::function<void(std::size_t index)>& work);
    // The same over consecutive ranges [begin, end) of at most `most` indices, which cover every
    // index below `count` once, on up to `workers` threads: shorter as fewer are left, so that the
    // workers end about together.
    static void parallelForRanges(std::size_t count, std::size_t most, std::size_t workers,
                                  const std::function<void(std::size_t begin, std::size_t end)>& work);
};

}  // namespace sweepora
