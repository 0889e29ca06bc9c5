#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepora::rar {

// The archive being written: a temporary file beside the goal path that takes the goal's name only
// when it is complete and synced, so no half archive ever stands under that name. Until then it is
// removed on destruction and when a signal ends the process (SIGINT, SIGTERM, SIGHUP, SIGPIPE, and
// SIGXFSZ past the file size limit), unless the caller ignores that signal.
class ArchiveFile {
public:
    // Throws ArchiveError when the folder cannot take the file or the goal exists already: an
    // existing archive is never updated in place.
    explicit ArchiveFile(std::string goalPath);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    std::uint64_t offset() const { return offset_; }
    void append(std::string_view bytes);
    // Rewrites bytes written before at `at`.
    void rewrite(std::uint64_t at, std::string_view bytes);
    // Syncs the file, gives it the goal's name (never replacing an item that appeared there meanwhile)
    // and syncs the folder.
    void commit();

private:
    std::string goalPath_;
    std::string temporaryPath_;
    int fd_ = -1;
    std::uint64_t offset_ = 0;
    bool committed_ = false;
};

}  // namespace sweepora::rar
