#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

// The folder an extraction writes below: empty when the extraction starts, so that nothing in it
// is the user's and no link in it was made by anyone but the archive, whose entries the rules
// judge. Its path is canonical (no link on the way to it).
class ExtractionFolder {
public:
    // `folder`, made when missing; none, with the reason in `error`, when it cannot be made or read
    // or already holds anything.
    static std::optional<ExtractionFolder> prepare(const std::string& folder, std::string& error);

    const std::string& path() const { return path_; }
    // Whether the path still leads to the folder prepared: false once it, or a folder above it,
    // was moved or replaced (by a link, say), so that writing by the path would land elsewhere.
    bool stillThere() const;

private:
    ExtractionFolder(std::string path, dev_t device, ino_t inode) : path_(std::move(path)), device_(device), inode_(inode) {}

    std::string path_;
    dev_t device_;
    ino_t inode_;
};

}  // namespace platform
