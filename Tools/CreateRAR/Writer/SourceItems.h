#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tools/CreateRAR/Writer/RarBlocks.h"

namespace sweepora::rar {

// A failure that ends the run, told to the person in `what()`.
struct ArchiveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One item to store, as it was when the items were listed.
struct SourceItem {
    std::string path;      // where it is on disk
    std::string unixName;  // the entry's name in bytes: relative to the parent of the path it came from
    EntryKind kind = EntryKind::File;
    std::uint32_t mode = 0;  // st_mode
    std::uint64_t size = 0;  // of a regular file
    std::int64_t modifiedSeconds = 0;
    std::uint32_t modifiedNanoseconds = 0;
    std::uint64_t device = 0, inode = 0;
    std::string linkTarget;
};

struct SourceList {
    std::vector<SourceItem> items;     // each folder before what it holds, names in byte order
    std::vector<std::string> skipped;  // paths of items that are no file, folder or link (sockets, devices)
};

// Lists every item under `paths`, each stored under its own name and, for a folder, everything in it
// below that name; links are stored as links, never followed. Throws ArchiveError when a path is
// missing or unreadable, or when two items would be stored under one name.
SourceList listSources(const std::vector<std::string>& paths);

// A regular file listed before, opened for reading only while it is still that file.
class SourceFile {
public:
    explicit SourceFile(const SourceItem& item);  // throws ArchiveError
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Fills `buffer` up to `length` bytes, fewer only at the end of the file; throws on a read error.
    std::size_t read(char* buffer, std::size_t length);

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace sweepora::rar
