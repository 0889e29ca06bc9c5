#pragma once
#include "Platform/Foundation/FolderListing.h"
#include "Platform/Foundation/ResourceValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

struct DirectoryEnumerationOptions {
    bool skipsHiddenFiles = false;              // items whose name starts with "." are not listed
    bool skipsPackageDescendants = false;       // packages are listed but not entered
    bool skipsSubdirectoryDescendants = false;  // only the folder's immediate items
};

// Walks everything below a folder, depth first, each folder listed before its contents, the items of
// one folder in byte order of their names. The root itself is not an item. Symbolic links are listed
// as links and never entered, so the walk always ends. A folder that cannot be read, and an item
// whose attributes cannot be read, are reported to the error handler and skipped; a handler that
// answers false ends the walk. The folders are read on the walk's thread, or by a `FolderSource`
// (ahead of the walk, on other threads); either way the walk gives the same items in the same order
// and reports the same errors at the same places.
class DirectoryEnumerator {
public:
    struct Entry {
        std::string path;  // root + "/" + relative path, byte for byte
        ResourceValues values;
    };
    using ErrorHandler = std::function<bool(const std::string& path, std::error_code error)>;

    // A source serves the walks that go below the root's own items.
    explicit DirectoryEnumerator(std::string root, DirectoryEnumerationOptions options = {},
                                 ErrorHandler errorHandler = {}, std::shared_ptr<FolderSource> source = {});
    ~DirectoryEnumerator();
    DirectoryEnumerator(const DirectoryEnumerator&) = delete;
    DirectoryEnumerator& operator=(const DirectoryEnumerator&) = delete;

    // The next item, or nothing at the end of the walk.
    std::optional<Entry> nextObject();

    // Depth of the item last returned: 1 for the root's own items.
    int level() const;

    // Keeps the walk out of the item last returned (meaningful for a folder).
    void skipDescendants();

    // The access of the folder holding the item last returned (null before the first).
    const DeletionCheck::FolderAccess* folderAccess();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
