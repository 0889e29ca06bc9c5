#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Service/Finders/FinderWalk.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The duplicate finder: files and folders with the same content below one scan folder. A scan walks
// every folder for files (size limit; the back list prunes), offers folders within the depth rule as
// folder candidates, groups the candidates by size, then by content (a small leading block first,
// the whole file only where heads agree, on all cores), compares folders
// by their trees, and files every group of two or more copies into the feature's categories.
//
// A file reached under several paths (hard links, bind mounts) is one candidate; symbolic links are
// never followed nor offered.
class DuplicateService : public Service {
public:
    using Progress = FinderCallbacks::Progress;
    using ShowPercent = FinderCallbacks::ShowPercent;
    using SingleDone = FinderCallbacks::SingleDone;
    using Done = std::function<void(FeatureInfo featureInfo, int64_t size)>;
    using SizeTable = std::map<int64_t, std::vector<DetailInfoPtr>>;  // size in bytes -> candidates

    // The raw values are the titles of the result categories, spelt as the feature table spells them.
    enum class Kind { media, image, documents, other, file, folder };
    static std::string_view rawValue(Kind kind);
    // The case whose raw value is exactly `rawValue` (case-sensitive), if any.
    static std::optional<Kind> kind(std::string_view rawValue);

    // Smallest size of a candidate, in KiB. Written by the settings window while scans read it.
    static inline std::atomic<int64_t> limitSize{512};
    // limitSize in bytes, saturated at the ends of the 64-bit range instead of overflowing.
    static int64_t limitBytes();

    // Name fragments of folders that are neither walked nor offered.
    static constexpr std::array<std::string_view, 6> Back_List{"Applications", ".app",      ".framework",
                                                               ".dSYM",        ".pptheme", ".xcassets"};

    // The kind of an item from its MIME type: folders, media (audio, video), documents (text, PDF,
    // office and e-book formats), images, and other for everything else, an unknown type included.
    // Never `file`. Linux keeps no localised description of a file's type to look for words in; the
    // shared MIME database's type stands in for it, so a kind no longer depends on the user's language.
    static Kind kindOfMimeType(std::string_view mimeType);
    static Kind kindOfFile(const std::string& path);

    // Scan folder of the "pro" variant: the folder last chosen on a scan screen, the home folder
    // until then (a Linux user's home is $HOME, not a folder under /Users). Safe to change while a
    // scan runs; a running scan keeps the folder it started with.
    static std::string scanPath();
    static void setScanPath(std::string path);
    // Scan folder of the "regular" variant: the Documents folder.
    static std::string scanRegularPath();

    // Starts a scan on `dispatch`. The walk reports each candidate through `progress`, 1/N per
    // top-level item through `showPercent` (main queue) and (-1, 0) through `singleDone` (scan queue),
    // then "Sorting Data" and "Make List" through `progress` on the scan queue. Every scan, whatever
    // the version, ends with exactly one `done` on the main queue (the feature with its categories
    // filled and the bytes of all groups), right after the scan state of `featureInfo.finder` becomes
    // end; an unknown version finds nothing.
    static void scanDuplicate(FeatureInfo featureInfo, std::string_view version, Progress progress,
                              ShowPercent showPercent, SingleDone singleDone, Done done,
                              platform::DispatchQueue dispatch);
    static void scanProDuplicate(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                 SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
    static void scanRegularDuplicate(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                     SingleDone singleDone, Done done, platform::DispatchQueue dispatch);

    // Pieces of the path split at "/", a trailing "/" counted for an existing folder; 0 for none.
    // A folder passes the walk's depth rule while its level is at most half of this.
    static int64_t calculationPathLevel(const std::optional<std::string>& path);

    // The second stage: groups the candidates of each size by content and builds the categories:
    // every group in "All", in the category titled with its kind's raw value and, unless it is a
    // folder group, in "File". Calls `progress` ("Make List", 0) on `dispatch`, then `done` once.
    // `walked`: what the scan's walk read, as for duplicateGroups.
    static void analysisDataForDuplicate(SizeTable sizeAndPath, FeatureInfo featureInfo, Progress progress,
                                         ShowPercent showPercent, SingleDone singleDone, Done done,
                                         platform::DispatchQueue dispatch,
                                         std::shared_ptr<const FinderWalk::Tree> walked = nullptr);

    // The groups of identical candidates, synchronously: each list holds two or more members in
    // their size group's order. Files agree byte for byte (read side by side, or by digest, only from
    // the regular file the walk saw); folders agree when they hold the same subfolders and, in each,
    // the same file contents and link targets, whatever the files and links are called. A folder with
    // anything unreadable below it, a FIFO, socket or device, or no file at all, joins no group. Given
    // `walked`, what the scan's walk read of the candidate folders, their trees are compared from it
    // (a folder's files read only where the subfolders and lengths below agree) rather than walked
    // again; the groups are the same.
    static std::vector<std::vector<DetailInfoPtr>> duplicateGroups(const SizeTable& sizeAndPath,
                                                                   const FinderWalk::Tree* walked = nullptr);

    // The kind of a group, from the type of the item at its `url`: other when it cannot be read.
    static Kind categoryFilter(const DetailInfo& detailInfo);

    // After a clean: drops every member that is no longer on disk as it was scanned (removed, inside
    // a removed folder, swapped, a folder whose contents changed), keeps the groups of the category at
    // `allFinder` that still hold two or more copies, renumbers them and their members, recomputes
    // their sizes from the members left and files them again into the kind and "File" categories.
    static std::vector<CategoryInfo> filterAllFile(std::vector<CategoryInfo> categoryInfo, int64_t allFinder);

    // What `keepOneCopy` unticked, each member once, in group order.
    struct KeptForAChange {
        std::vector<DetailInfoPtr> changed;     // ticked, and no longer on disk as scanned
        std::vector<DetailInfoPtr> lastCopies;  // ticked, in a group whose unticked copies all changed or went
        std::vector<DetailInfoPtr> changedKept;  // the unticked copies of those groups
        std::vector<DetailInfoPtr> forOneCopy;   // ticked, unticked so that its group's oldest copy stays
    };
    // The rule the clean's selection must pass through: a clean never removes every copy of a group,
    // nor a ticked member that is no longer on disk as scanned (it is unticked: not the copy found).
    // A copy counts as removed when it is ticked or lies inside a ticked folder of another group, and
    // a copy no longer as scanned counts as no copy. When the person left copies of a group unticked
    // and none of them is still as scanned, every ticked copy of that group (and any ticked folder
    // holding one) is unticked: the copy the person chose to keep is gone, so no other is chosen for
    // them. When every copy of a group is ticked, its oldest member still on disk as it was scanned
    // (earliest modification time, then the shortest path), and any ticked folder holding it, is
    // unticked, so that copy stays; when no member is, every copy stays. A copy the user leaves
    // unticked is never overruled. A copy that a ticked folder takes with it shows ticked
    // (`goesWithFolder`: no tick of the person's, the folder is) and is off again once no ticked
    // folder holds it. Group and category states are recomputed; the nodes are shared, so the screens
    // show what will stay and what goes. `isThere` says whether a copy is on disk as scanned: the full
    // check (a folder's contents hashed again) for the clean itself, off the main thread; the screens'
    // ticks pass DuplicateMembers::isPresent, which reads no contents.
    static KeptForAChange keepOneCopy(std::vector<CategoryInfo>& categoryInfo,
                                      const std::function<bool(const DetailInfo&)>& isThere);

    // The copies that stay of the groups a clean of the current ticks takes copies from: a copy goes
    // when it is ticked or lies inside a ticked folder of another group, so a group loses copies to a
    // ticked folder even with none of its own boxes ticked.
    static int64_t copiesKept(const std::vector<CategoryInfo>& categoryInfo);

    // SHA-1 of `data` as 40 lower-case hexadecimal digits; "" for 2^32 - 1 bytes or more.
    static std::string dataConversionToMD5String(std::string_view data);
    // False when the URL's last path component contains a back-list entry.
    static bool duplicateFilter(const platform::URL& pr);
};

}  // namespace sweepora
