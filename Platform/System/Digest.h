#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/ItemIdentity.h"

namespace platform {

enum class DigestAlgorithm { md5, sha1, sha256, sha512 };

/// Message digests through OpenSSL, as lowercase hexadecimal text. Every function answers
/// nullopt on failure (an unreadable file, an algorithm the crypto library refuses, e.g. MD5
/// under a FIPS policy) and never a partial digest.
class Digest {
public:
    static std::optional<std::string> ofBytes(DigestAlgorithm algorithm, std::string_view bytes);

    // Files are read only when they are regular files: opened without following a final link and
    // without blocking (a FIFO swapped in cannot hang the read), then checked to be one. Read whole,
    // a file must end exactly at the length it had when opened and be unchanged after the read.

    /// Streams the regular file at `path` in large buffered reads.
    static std::optional<std::string> ofFile(DigestAlgorithm algorithm, const std::string& path);
    /// The digest of the first `length` bytes of the regular file at `path` (all of it when shorter).
    static std::optional<std::string> ofFilePrefix(DigestAlgorithm algorithm, const std::string& path,
                                                   std::uint64_t length);
    /// The digest of the first `length` bytes (all, when shorter) of the regular file at `path`, only
    /// when it is still the file a walk saw: the same identity (length and times included), read whole
    /// to that identity's length.
    static std::optional<std::string> ofWalkedFile(DigestAlgorithm algorithm, const std::string& path,
                                                   const ItemIdentity& identity, std::uint64_t length);
    /// The identity of the item at `path` when it is a regular file (a link is not followed).
    static std::optional<ItemIdentity> identityOf(const std::string& path);

};

/// A regular file opened once for several reads (a walked file's head, then all of it), opened as
/// Digest opens files. Each read starts at the file's beginning and is answered only when the file
/// was still the one opened throughout it and, read whole, ended at the length it was opened with.
class HeldFile {
public:
    /// The regular file at `path`, when it is the file `expected` names (when given).
    static std::optional<HeldFile> open(const std::string& path, std::optional<ItemIdentity> expected = std::nullopt);
    /// The regular file `name` in the open folder `folder`, when the descriptor opened there is the
    /// file `expected` names: opened without following a link, without blocking or taking a terminal
    /// (a FIFO or device put at the name is let go unread) and leaving its access time as it was.
    static std::optional<HeldFile> openIn(int folder, const std::string& name, const ItemIdentity& expected);

    /// The digest of the first `length` bytes (all, when shorter). `goOn`, when given, is asked
    /// after each read of at most 1 MiB; false ends the reading unanswered.
    std::optional<std::string> digest(DigestAlgorithm algorithm, std::uint64_t length = UINT64_MAX,
                                      const std::function<bool()>& goOn = {}) const;
    /// A quick 64-bit fingerprint of the first `length` bytes (at most 1 MiB). It tells files apart and
    /// proves nothing: files whose fingerprints agree may still differ, and anyone can make two that do.
    std::optional<std::uint64_t> fingerprint(std::uint64_t length) const;

    /// Up to `length` bytes from `offset` into `buffer` (fewer only at the file's end); none when the
    /// file cannot be read there.
    std::optional<std::size_t> readAt(std::uint64_t offset, char* buffer, std::size_t length) const;
    /// Whether the file still has the identity it was opened with (its length and times too).
    bool unchanged() const;

private:
    HeldFile(FileDescriptor file, ItemIdentity identity) : file_(std::move(file)), identity_(identity) {}
    template <class Read>
    auto readThrough(std::uint64_t length, Read&& read) const;

    FileDescriptor file_;
    ItemIdentity identity_;
};

}  // namespace platform
