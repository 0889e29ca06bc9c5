#pragma once
#include <cstdint>
#include <functional>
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
    // Any write or change of its times moves it, and nobody can put it back.
    std::int64_t changedNanoseconds = 0;
    std::uint32_t mode = 0;  // permission bits
    std::uint32_t linkCount = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    // When the file was made, where the file system keeps it (0 where not, or not asked): a new
    // file under a freed inode number is told apart by it. Only `identify` and `identifyAt` ask.
    std::int64_t bornNanoseconds = 0;
    bool sameVersion(const FileIdentity& other) const {
        return sameFile(other) && size == other.size && modifiedNanoseconds == other.modifiedNanoseconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The file-system steps of the vault, each one durable before it reports success. Every step that
// changes the disk passes FileSteps::reach() first. No operation follows a symbolic link, and none
// replaces an existing item unless its name says so.
class SealedFiles {
public:
    // The regular file at `path` (a link is not followed); nothing for anything else.
    static std::optional<FileIdentity> identify(const std::string& path);
    // The same for the entry `name` of the open folder `folder`.
    static std::optional<FileIdentity> identifyAt(int folder, const std::string& name);
    // Whether `path` is a regular file that starts with the sealed-file magic.
    static bool isSealed(const std::string& path);
    static std::optional<SealHeader> header(const std::string& path);

    // A fresh short name for a step's temporary beside a user's file: short enough beside any name,
    // and nobody's but the step's.
    static std::string temporaryName();
    // Makes an empty file (mode 0600) under a fresh temporary name in `folder` (a path), exclusively;
    // gives its path and identity, which a step records before the file holds anything.
    static std::error_code makeTemporary(const std::string& folder, std::string& path, FileIdentity& identity);
    // Removes `path` only while it is the file `identity` (device and inode); anything else there stays.
    static std::error_code removeIfSame(const std::string& path, const FileIdentity& identity);
    // Renames the temporary `from`, while it is the file `made`, to `to` in its folder: never over
    // what stands there, or, `replacing`, in its place (what stood there then goes). A file put at
    // the temporary's name meanwhile is found at `to` at once and sent back, what stood at `to`
    // with it: `to` never keeps a file that is not the temporary (no_such_file_or_directory).
    static std::error_code placeTemporary(const std::string& from, const FileIdentity& made, const std::string& to,
                                          bool replacing);

    // Seals the regular file at `from` into the new file `to` (created exclusively, mode 0600, or,
    // given `made`, the empty file `makeTemporary` made there, written only while it is that file),
    // keeping its mode, owner, path and times inside; what was written is read back and authenticated
    // before the file is synced. `source` receives the identity of `from` as it was read. On failure
    // `to` is removed.
    static std::error_code sealInto(const std::string& from, const std::string& to, const SealKey& key,
                                    FileIdentity* source, const FileIdentity* made = nullptr);
    // Decrypts the sealed `from` into the new file `to` (created exclusively, or the file `made`, as
    // for sealInto), giving it the mode and times sealed with it (and, run as root, its owner),
    // synced. `admit` sees the metadata before any content is written. On failure `to` is removed; a
    // wrong key, damage or a refusal by `admit` is bad_message, a volume too full for the clear file
    // no_space_on_device (as it is for sealInto).
    static std::error_code openInto(const std::string& from, const std::string& to, const SealKey& key,
                                    const Sealing::Admit& admit = {}, SealMetadata* metadata = nullptr,
                                    const FileIdentity* made = nullptr);
    // The metadata sealed in the file `path` (of `kind`), authenticated; the content is not read.
    static std::optional<SealMetadata> metadata(const std::string& path, const SealKey& key,
                                                SealKind kind = SealKind::file);

    // The digest of the clear file at `path`.
    static std::optional<std::string> plainDigest(const std::string& path);
    // Whether the regular clear file `clear` holds exactly what the sealed `sealed` holds.
    static bool sameContent(const std::string& sealed, const std::string& clear, const SealKey& key);
    // The same for the clear file open at `clearFd`, read from its start.
    static bool sameContent(const std::string& sealed, int clearFd, const SealKey& key);

    // Creates `path` exclusively (mode 0600) holding `bytes`, synced; removed on failure.
    static std::error_code writeNew(const std::string& path, std::string_view bytes);
    // Copies the sealed file `from` as it is into the new file `to` (created exclusively, mode 0600),
    // checked to open whole with `key`, synced; removed on failure (a damaged copy is bad_message).
    static std::error_code copySealed(const std::string& from, const std::string& to, const SealKey& key);
    // Gives `path` the owner and group of `like` (only root can; others keep their own).
    static std::error_code setOwner(const std::string& path, const FileIdentity& like);
    static std::error_code renameNoReplace(const std::string& from, const std::string& to);
    static std::error_code renameReplacing(const std::string& from, const std::string& to);
    static std::error_code hardLink(const std::string& from, const std::string& to);
    // Removes a file (never a folder); a missing file is no error.
    static std::error_code removeFile(const std::string& path);
    // Whether the clear file open at the descriptor holds what was sealed of it.
    using HoldsSealed = std::function<bool(int fd)>;
    // Removes the file `name` of the open folder `folder` only while it is the version `sealed`: it is
    // moved aside to `aside` in that folder and checked there, and put back when it is another
    // (`changed`), so that an edit saved meanwhile in its place is never what goes. A write that keeps
    // size and times is told by a read lease held from the last look on (the kernel breaks it when
    // anyone opens the file for writing, and grants none while a writer has it open); where no lease
    // is granted, by its content against `holdsSealed`.
    static std::error_code removeIfUnchanged(int folder, const std::string& name, const std::string& aside,
                                             const FileIdentity& sealed, const HoldsSealed& holdsSealed, bool& changed);
    // The same, putting `replacement` (in that folder too, while it is the file `placed`) in its
    // place before the version sealed goes; `changed` too when another file took the name from the
    // replacement before the end, which then stays there (the version sealed, which it replaced, goes).
    static std::error_code replaceIfUnchanged(int folder, const std::string& name, const std::string& replacement,
                                              const FileIdentity& placed, const std::string& aside,
                                              const FileIdentity& sealed, const HoldsSealed& holdsSealed,
                                              bool& changed);
    static std::error_code syncFolder(const std::string& folder);
    // Makes `path` a folder only this user can enter (0700); an existing folder of ours is narrowed
    // to 0700, reached through a link only where SafePath follows it (nobody but us or root could
    // have placed it); anything else there is an error.
    static std::error_code makePrivateFolder(const std::string& path);
};

}  // namespace platform
