#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Platform/System/Sealing.h"

namespace platform {

// What tells one version of a regular file from another.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint32_t mode = 0;  // permission bits
    std::uint32_t linkCount = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool sameVersion(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

// The file-system steps of the vault, each one durable before it reports success. Every step that
// changes the disk passes FileSteps::reach() first. No operation follows a symbolic link, and none
// replaces an existing item unless its name says so.
class SealedFiles {
public:
    // The regular file at `path` (a link is not followed); nothing for anything else.
    static std::optional<FileIdentity> identify(const std::string& path);
    // Whether `path` is a regular file that starts with the sealed-file magic.
    static bool isSealed(const std::string& path);
    static std::optional<SealHeader> header(const std::string& path);

    // Seals the regular file at `from` into the new file `to` (created exclusively with `mode`),
    // synced. `source` receives the identity of `from` as it was read, `clearDigest` the digest of
    // what was sealed. On failure `to` is removed.
    static std::error_code sealInto(const std::string& from, const std::string& to, const SealKey& key,
                                    std::uint32_t mode, FileIdentity* source, std::string* clearDigest);
    // Whether `path` decrypts to the end with `key` and its clear digest is `clearDigest`.
    static bool verify(const std::string& path, const SealKey& key, const std::string& clearDigest);
    // Decrypts the sealed `from` into the new file `to` (created exclusively with the mode sealed
    // with it), synced. On failure `to` is removed.
    static std::error_code openInto(const std::string& from, const std::string& to, const SealKey& key,
                                    SealMetadata* metadata = nullptr);
    // The metadata sealed in `path`, checking the whole file decrypts.
    static std::optional<SealMetadata> metadata(const std::string& path, const SealKey& key);

    // The digest of the clear content sealed in `path` (checking it decrypts), or of the clear file
    // at `path` itself; compare the two to tell whether a clear file is what was sealed.
    static std::optional<std::string> clearDigest(const std::string& path, const SealKey& key);
    static std::optional<std::string> plainDigest(const std::string& path);

    // Creates `path` exclusively (mode 0600) holding `bytes`, synced; removed on failure.
    static std::error_code writeNew(const std::string& path, std::string_view bytes);
    static std::error_code setOwnerAndMode(const std::string& path, const FileIdentity& like);
    static std::error_code renameNoReplace(const std::string& from, const std::string& to);
    static std::error_code renameReplacing(const std::string& from, const std::string& to);
    static std::error_code hardLink(const std::string& from, const std::string& to);
    // Removes a file (never a folder); a missing file is no error.
    static std::error_code removeFile(const std::string& path);
    static std::error_code syncFolder(const std::string& folder);
    // Makes `path` a folder only this user can enter (0700); an existing real folder is narrowed to
    // 0700, anything else there is an error.
    static std::error_code makePrivateFolder(const std::string& path);
};

}  // namespace platform
