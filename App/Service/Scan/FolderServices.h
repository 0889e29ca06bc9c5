#pragma once
#include "App/Model/DetailInfo.h"
#include "App/Model/Folder.h"
#include "App/Service/Scan/URLResourceValues.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/URL.h"

#include <functional>
#include <string>
#include <vector>

namespace sweepora {

// What one root of a walk yielded: its summary and its nodes in walk order.
struct RootResult {
    platform::URL url;
    FolderPtr info;
    std::vector<DetailInfoPtr> details;
};

// The walker of the current scanners: roots become flat lists of result nodes with a size summary
// each. A filter decides which items count; a suspended scan stops the walk at its next item. The
// folders are read ahead on all cores and the nodes made there, while the filter, the progress
// reports and the nodes' order follow the walk (see FolderReadAhead).
class FolderServices {
public:
    using Progress = std::function<void(const std::string& path, int64_t size)>;
    using ShowPercent = std::function<void(float percent)>;
    // Given the item's requested properties and the enumerator that met it (null for a root that is a
    // plain file). It may call skipDescendants to take a folder whole.
    using Filter = std::function<bool(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager)>;
    // The roots in list order; a root given twice keeps one entry, the later walk's.
    using Done = std::function<void(const std::vector<RootResult>& details)>;
    using RootDone = std::function<void(FolderPtr info, std::vector<DetailInfoPtr> details)>;

    static const ImageRef& defaultImage();
    static inline const std::string defaultTitle;
    static constexpr int64_t defaultSize = 0;
    static constexpr int64_t defaultSearchKeySize = 0;

    // Walks the roots one after another on the calling thread. Every node takes `state`, a mixed one as
    // off (a node without children is on or off). Every accepted item's path and size go
    // to `progress`, and after the last root `showPercent` gets 1.0, both on the main queue; then `done`
    // runs on the calling thread, after those posts. An empty root list is done at once (the whole
    // share, 1.0, and empty results), so every caller gets its one `done`.
    static void urlsInfoList(const std::vector<platform::URL>& url, int64_t state, ResourceKeys propertiesForKey,
                             platform::DirectoryEnumerationOptions enumOptions, int64_t scanID, Progress progress,
                             ShowPercent showPercent, Filter filter, Done done);

    // Walks one root and calls `done` once, on the calling thread.
    static void urlInfo(const platform::URL& url, int64_t state, ResourceKeys propertiesForKey,
                        platform::DirectoryEnumerationOptions enumOptions, int64_t scanID,
                        platform::DirectoryEnumerator::ErrorHandler errorHandle, const Filter& filter,
                        const Progress& progress, const RootDone& done);

    // Bytes of one item: a file's logical length; for folders, packages and the other kinds the sum of
    // the file lengths at every depth below it (hidden items and package contents included); 0 for a
    // search key and for what cannot be read.
    static int64_t calculateSize(const platform::URL& url, DetailKind kind);

    static std::string handleURLToString(const platform::URL& url);

    // What a walked item's node says of it from its record alone: title, icon, last change, location
    // (`location`), kind of file when its keys ask, hidden, the identity a clean checks. The walker sets the rest (size and kind
    // among them: it measures them its own way).
    static DetailFields walkedFields(const URLResourceValues& values, const SharedText& location);
};

}  // namespace sweepora
