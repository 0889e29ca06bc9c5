#pragma once
#include "App/Model/ImageRef.h"
#include "App/Model/TextColor.h"
#include "App/Service/Scan/FolderTreeRecords.h"
#include "App/Service/Scan/URLResourceValues.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/Foundation/URL.h"
#include "Platform/System/ScannedRemoval.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

class DeleteFilesProgressProtocol;

// What a new node holds, field by field, with the defaults of a node made without arguments.
struct FolderInfoFields {
    static platform::URL noneURL();
    // The fields of the item at `path` that its record gives, with its size and check state.
    static FolderInfoFields of(const platform::ResourceValues& item, const std::string& path, platform::URL url,
                               int64_t size, int64_t checked);

    int64_t findex = 0;
    std::string name = "None";
    ImageRef icon;
    int64_t size = 0;
    TextColor color = TextColor::white();
    bool isFolder = false;
    platform::Date date = platform::Date::min();
    platform::URL url = noneURL();  // "~/.nonepath", kept as parsed (relative, tilde not expanded)
    bool isPackage = false;
    std::vector<FolderInfoPtr> children;
    bool hidden = false;
    int64_t checked = 0;
    std::string dbNumber;
    platform::ItemIdentity scanned{};  // what the scan saw, met again before a removal
};

// The node of the older file tree: one file, folder or package with its children. Nodes are shared:
// one object may sit in a parent's children and in a flat list at once. The class is also the home of
// the tree builders, the filtered listing and the size measurements.
class FolderInfo : public FolderInfoFields {
public:
    using Progress = std::function<void(const std::string& path, int64_t size)>;
    using ShowPercent = std::function<void(float percent)>;
    using PathFilter = std::function<bool(const platform::URL& url)>;
    using EnumeratorFilter = std::function<bool(const platform::URL& url, platform::DirectoryEnumerator& enumerator)>;
    using ListingFilter = std::function<FilterType(const URLResourceValues& values)>;

    explicit FolderInfo(FolderInfoFields fields = {}) : FolderInfoFields(std::move(fields)) {}
    static FolderInfoPtr make(FolderInfoFields fields = {}) { return std::make_shared<FolderInfo>(std::move(fields)); }

    // The properties every node reader asks for. Linux items carry no icon of their own and no type
    // identifier, so neither is asked: a node's icon is its file's icon as the desktop theme gives
    // it (the theme's folder icon for a folder).
    static const ResourceKeys keysToRead;

    // Removes the item (a folder with its contents) when the current user may, as `ScannedRemoval`
    // does: only while it is the item `scanned` names (any item when none was recorded), reached
    // through no link another user could have placed. `refused` when the user may not.
    static platform::ScannedRemoval::Status deleteFile(const platform::URL& url, const platform::ItemIdentity& scanned);
    // Entry points of the earlier cleaners for the privileged road; they send nothing and call nothing.
    static void helpterToolDeleteFiles(const std::vector<std::string>& urls,
                                       std::shared_ptr<DeleteFilesProgressProtocol> delegate = nullptr);
    static void helperToolShredFiles(const std::vector<std::string>& urls,
                                     std::shared_ptr<DeleteFilesProgressProtocol> delegate = nullptr);
    static void helperToolMoveFiles(const std::vector<std::string>& urls,
                                    std::shared_ptr<DeleteFilesProgressProtocol> delegate = nullptr);

    // ----- Tree builders: synchronous; only progress notices are posted to the main queue. -----

    // One root as one node; a folder read with its children gets the total of its direct entries as its
    // size. Null when the root does not exist or cannot be read.
    static FolderInfoPtr folderInfo(const FolderUrl& root, bool includeChildren = true, Progress progress = {});
    // A folder's direct entries (hidden ones included); a subfolder is one node sized as a whole.
    static ChildrenInfo childrenOfDirectory(const FolderUrl& folderURL, Progress progress = {});
    // As above, but the folder is walked to any depth (packages never entered) and only what the filter
    // accepts is recorded; a recorded folder closes its branch.
    static FolderInfoPtr filterFolderInfo(const FolderUrl& root, bool includeChildren, Progress progress,
                                          const PathFilter& filter);
    static FolderInfoPtr filterFolderInfo(const FolderUrl& root, bool includeChildren, Progress progress,
                                          const EnumeratorFilter& filter);
    static ChildrenInfo filterChildrenOfDirectory(const FolderUrl& folderURL, Progress progress,
                                                  const PathFilter& filter);
    static ChildrenInfo filterChildrenOfDirectory(const FolderUrl& folderURL, Progress progress,
                                                  const EnumeratorFilter& filter);
    // Roots by their type into one flat list, renumbered, with their total size.
    static std::pair<std::vector<FolderInfoPtr>, int64_t> folderInfoList(const std::vector<FolderUrl>& urls,
                                                                         Progress progress = {},
                                                                         ShowPercent showPercent = {});

    // ----- Filtered listing -----

    // Everything under the root (hidden items skipped, packages not entered) that the filter records,
    // flat, with the sum of their sizes. progress gets bytes found, showPercent the share of each
    // top-level entry and a final share, all on the main queue.
    static ChildrenInfo filesFromDirWithFilter(const FolderUrl& folderURL, Progress progress,
                                               ShowPercent showPercent, const ListingFilter& filter);

    // ----- Sizes -----

    // Sum of the file lengths at every depth below a folder (hidden items and package contents
    // included, links not followed); 0 for a missing path or a plain file.
    static int64_t getFolderSize(const platform::URL& url);
    // getFolderSize on the default global queue; doneCalculating runs once, later, on the main queue.
    static void asyncGetFolderSize(const platform::URL& url, std::function<void(int64_t size)> doneCalculating);
    // Size of every visible immediate subfolder the filter does not leave out (filter true = leave out),
    // by the subfolder's path.
    static std::map<std::string, int64_t> getFolderUsageWithFilter(const platform::URL& url,
                                                                   const PathFilter& filter);
    static void asyncGetFolderUsageWithFilter(const platform::URL& url, PathFilter filter,
                                              std::function<void(std::map<std::string, int64_t>)> doneCalculating);
    // A recursive sum by names that leaves out ".DS_Store" files; prints what it visits.
    static int64_t fastFolderSizeAtFSRef(const std::string& theFilePath);
    // The current user's home folder.
    static std::string getUserHomeDirectory();
};

}  // namespace sweepora
