#pragma once
#include "Platform/Foundation/DeletionCheck.h"
#include "Platform/Foundation/FileStat.h"
#include "Platform/Foundation/ResourceValues.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

// What reading one folder gave, for a walk to replay: its items in byte order of their names, each
// with its record, and those whose record could not be read (an item that vanished since the folder
// was listed is left out), or why the folder itself could not be opened or listed.
struct FolderListing {
    struct Unread {
        std::size_t before;  // its place: just before items[before]
        std::string name;
        std::error_code error;
    };
    std::error_code error;
    std::uint64_t device = 0, inode = 0;                // of the folder read
    std::optional<DeletionCheck::FolderAccess> access;  // of the folder read, when the reader looked (readFolderAt does)
    std::vector<ResourceValues> items;
    std::vector<std::string> paths;  // of the items, when the reader made them (readFolderAt does)
    std::vector<Unread> unread;

    // Runs `part` over the items [0, count) in pieces, each once, possibly on other threads, and
    // returns once every piece has run.
    using Pieces =
        std::function<void(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& part)>;
    // Reads the items of the open folder `fd` (the descriptor stays open; `device` and `inode` are
    // left to the caller); hidden items are left out when `skipHidden`. `buffer` is scratch space for
    // the directory entries, reused between folders. The items' records are read through `pieces`
    // when given (a large folder on several cores), else one after another.
    static FolderListing read(int fd, bool skipHidden, const detail::Credentials& credentials,
                              std::vector<std::uint64_t>& buffer, const Pieces& pieces = {});
    // A folder's device and inode.
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    // That of the open folder `fd` ({0, 0} when it cannot be read).
    static Identity identityOf(int fd);
    // Reads the folder at `path` whole, with its identity, access and items' paths: opened without
    // following a final link and, when `expected` is given (the identity its parent's listing gave
    // it), only when it is still that folder; one swapped since reads as gone. A path longer than the
    // system takes is opened a piece at a time.
    static FolderListing readFolderAt(const std::string& path, std::optional<Identity> expected, bool skipHidden,
                                      const detail::Credentials& credentials, std::vector<std::uint64_t>& buffer,
                                      const Pieces& pieces = {});
};

// Reads the folders a walk enters, possibly ahead of it on other threads (see DirectoryEnumerator).
// The walk calls it from its own thread, in walk order; a token names a folder the source read.
class FolderSource {
public:
    using Token = std::size_t;
    virtual ~FolderSource() = default;

    // Which folders the walk enters: every folder it meets that is not its own ancestor, packages
    // unless `skipPackageDescendants`; hidden items are not listed when `skipHidden`.
    struct Rules {
        bool skipHidden = false;
        bool skipPackageDescendants = false;
    };
    // The walk begins at the folder `root`: its listing, and its token in `token`.
    virtual FolderListing begin(const std::string& root, Rules rules, const detail::Credentials& credentials,
                                Token& token) = 0;
    // The listing of the folder the walk enters, items[item] of the folder `parent`, at `path` with
    // the identity that listing gave it; its token in `token`.
    virtual FolderListing enter(Token parent, std::size_t item, const std::string& path,
                                FolderListing::Identity identity, Token& token) = 0;
    // The walk does not enter items[item] of the folder `parent`: nothing below it is needed.
    virtual void skip(Token parent, std::size_t item) = 0;
    // The walk is done with the folder `folder` and gives back its listing (what begin or enter gave,
    // the items taken out), for the source to let go of on its own threads.
    virtual void leave(Token folder, FolderListing&& listing) = 0;
};

}  // namespace platform
