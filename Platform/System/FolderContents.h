#pragma once

#include "Platform/System/Digest.h"
#include "Platform/System/ScannedRemoval.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st;

namespace platform::FolderContents {

/// Keys decide what a clean may remove, so they come from a digest no one can make collide on
/// purpose; with the processor's SHA instructions it is also the fastest one at hand.
inline constexpr DigestAlgorithm keyDigest = DigestAlgorithm::sha256;
/// The most entries a folder with a key may hold: what one check of a copy may cost is bounded
/// (some 60 bytes an entry), and a larger folder is nobody's copy.
inline constexpr std::size_t maxEntries = 500'000;

/// The lines of a key as a walk gives them, in any order, each kept as a digest of fixed size. The
/// key starts with the number of lines and the files' total length, so that a judge can tell most
/// changes from a walk that reads no file.
class KeyLines {
public:
    void reserve(std::size_t count) { digests_.reserve(count); }
    /// False past `maxEntries` lines. `length` is a file's, 0 for any other line.
    bool add(std::string_view line, std::uint64_t length = 0);
    /// The key of the lines added; none when the digest fails.
    std::optional<std::string> key();
    std::size_t count() const { return digests_.size(); }
    std::uint64_t bytes() const { return bytes_; }

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::vector<std::array<unsigned char, 32>> digests_;
    std::uint64_t bytes_ = 0;
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context_;  // reused line after line
};

/// The content key of the folder at `root`: the relative paths of its folders, and each file's
/// digest and each link's target with the relative path of the folder holding it, in no order,
/// digested. The names of files and links do not count: folders holding the same bytes in the same
/// subfolders are copies whatever their files are called. None when anything below cannot be read,
/// when it holds a FIFO, socket or device, no file, or more than `maxEntries` entries: such a folder
/// is nobody's copy to remove. The folder is walked as HeldWalk walks.
std::optional<std::string> key(const std::string& root);

/// The lines of a key, for whoever builds one from what it read elsewhere (a scan's walk) and must
/// agree with `key`: an item's path relative to the root, and for a file its digest (or any other
/// value such as a length, for a coarser description), for a link its target.
std::string folderLine(const std::string& relative);
std::string fileLine(const std::string& relative, const std::string& value);
std::string linkLine(const std::string& relative, const std::string& value);

/// A judge of a held folder: whether its content key, read through that descriptor rather than
/// whatever its path names by now, is still `recorded`, recording each entry it read; no judge for
/// an empty `recorded`. It first counts the entries from the listings, looking at no file, and is
/// `changed` when they are not as many as `recorded` tells, or as soon as its reading meets more
/// bytes; `tooLarge` when the key tells more than
/// `maxEntries`. Its walks ask the hooks' `shouldContinue` before each entry and after each MiB
/// read, and call their `progressed` after each.
ScannedRemoval::FolderJudge sameKey(std::string recorded);

}  // namespace platform::FolderContents
