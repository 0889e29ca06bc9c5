#include "App/Service/Hide/VaultSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <set>
#include <vector>

#include "App/Service/Hide/ListEntries.h"
#include "App/Service/Hide/VaultKeys.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/SystemError.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {

const HideResult noRoom{false, "There is not enough free space on the disk, so nothing was done."};

bool isNoRoom(std::error_code error) {
    return error == std::errc::no_space_on_device || (error.category() == std::generic_category() && error.value() == EDQUOT);
}

namespace {

const std::error_code stopped = std::make_error_code(std::errc::operation_canceled);

}  // namespace

std::error_code removeFile(const std::string& path) {
    return folderKept() ? platform::SealedFiles::removeFile(reached(path)) : stopped;
}

HideResult stepFailed(const HideResult& otherwise) { return folderWasReplaced() ? folderReplaced : otherwise; }

std::error_code removeOwnTemporary(const std::string& path) { return platform::SealedFiles::removeFile(reached(path)); }

std::error_code renameNoReplace(const std::string& from, const std::string& to) {
    return folderKept() ? platform::SealedFiles::renameNoReplace(reached(from), reached(to)) : stopped;
}

std::error_code renameReplacing(const std::string& from, const std::string& to) {
    return folderKept() ? platform::SealedFiles::renameReplacing(reached(from), reached(to)) : stopped;
}

namespace {

using platform::FileIdentity;
using platform::PlistValue;
using platform::SealedFiles;

const HideResult encryptFailed{false, "encrypt file fail"};
const HideResult changedMeanwhile{false, "The file changed while it was being hidden; nothing was done."};
const HideResult unreadableCopy{false,
                                "The encrypted file could not be read: the disk gave a read error, so nothing was "
                                "decrypted."};

// Why the user's file could not be read, or removed or replaced once sealed: the reasons the user
// can act on, else the general one.
HideResult takingFailed(std::error_code error) {
    if (folderWasReplaced()) return folderReplaced;
    if (isNoRoom(error)) return noRoom;
    if (error == std::errc::permission_denied) return {false, "The file cannot be read: permission denied."};
    if (error == std::errc::operation_not_permitted)
        return {false, "The file cannot be changed: it is marked immutable or append-only."};
    if (error == std::errc::io_error)
        return {false, "The file could not be read: the disk gave a read error, so nothing was done."};
    return encryptFailed;
}

// Removing or replacing the sealed original: a folder the user may not write says so.
HideResult replacingFailed(std::error_code error) {
    if (error == std::errc::permission_denied) return {false, "The folder of this file cannot be changed."};
    return takingFailed(error);
}

// A record of the temporary `identity` at `path`.
list::Temporary recordOf(const std::string& path, const std::string& of, list::TemporaryRole role,
                         const FileIdentity& identity) {
    return {path, of, role, identity.device, identity.inode, identity.bornNanoseconds};
}

// The temporary `clear` and, put in place of `original` by an exchange, the encryption it replaces,
// which then stands at its name: an encryption to remove once the clear file stands in its place.
std::vector<list::Temporary> exchangedWith(const list::Temporary& clear, const std::string& original) {
    std::vector<list::Temporary> records{clear};
    if (const auto sealed = SealedFiles::identify(original))
        records.push_back(recordOf(clear.path, original, list::TemporaryRole::cipher, *sealed));
    return records;
}

// The original moved aside before it goes: the file itself, so its identity is known before.
list::Temporary asideOf(const std::string& original, const FileIdentity& source) {
    const auto now = SealedFiles::identify(original);
    return recordOf(platform::path::join(platform::path::folderOf(original), SealedFiles::temporaryName()), original,
                    list::TemporaryRole::aside, now && now->sameFile(source) ? *now : source);
}

// Removes the sealed `original`, or puts the temporary `replacement` beside it in its place, only
// while it is the version `sealed` (by what the sealed copy `sealedCopy` holds where no lease tells
// it), through its folder held open, moving it aside to `aside`; `changed` when it is not.
std::error_code takeOriginal(const std::string& original, const FileIdentity& sealed, const std::string& sealedCopy,
                             const list::Temporary& aside, bool& changed, const list::Temporary* replacement = nullptr) {
    if (!folderKept()) return stopped;
    const platform::FileDescriptor folder(
        ::open(platform::path::folderOf(original).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) return platform::lastError();
    const auto copy = reached(sealedCopy);
    const auto* key = keyForFile(copy);
    const auto holdsSealed = [&](int fd) { return key && SealedFiles::sameContent(copy, fd, *key); };
    const auto name = platform::path::lastComponent(original);
    const auto asideName = platform::path::lastComponent(aside.path);
    if (!replacement) return SealedFiles::removeIfUnchanged(folder.get(), name, asideName, sealed, holdsSealed, changed);
    const FileIdentity placed{.device = replacement->device, .inode = replacement->inode};
    return SealedFiles::replaceIfUnchanged(folder.get(), name, platform::path::lastComponent(replacement->path), placed,
                                           asideName, sealed, holdsSealed, changed);
}

void syncFolderOf(const std::string& path) { (void)SealedFiles::syncFolder(platform::path::folderOf(path)); }

// Whether the start of the file at `path` meets a read error: a header that does not read is no
// wrong key and no damage.
bool readFails(const std::string& path) {
    std::error_code error;
    (void)platform::FileManager::contentsOfFile(path, platform::Sealing::magic.size(), &error);
    return error == std::errc::io_error;
}

// Why a stored copy or an encryption did not open into a clear file.
HideResult openingFailed(std::error_code error) {
    if (folderWasReplaced()) return folderReplaced;
    if (isNoRoom(error)) return noRoom;
    if (error == std::errc::io_error) return unreadableCopy;
    return {false, error == std::errc::bad_message ? "get encrypt file fail" : "write data to file fail"};
}

// Records and saves; on failure the held list is put back as it was.
HideResult recordAndSave(PlistValue& dict, const Record& record, const std::string& clearPath) {
    const PlistValue before = dict;
    record(dict, clearPath);
    auto saved = HideService::saveList(dict);
    if (!saved.ok) dict = before;
    return saved;
}

// Takes a recorded step back: the list as it was, saved again, still naming the step's temporaries
// until they are settled.
bool unrecord(PlistValue& dict, const PlistValue& before) {
    const auto temporaries = list::temporaries(dict);
    dict = before;
    list::setTemporaries(dict, temporaries);
    return HideService::saveList(dict).ok;
}

// Decrypts `sealed` into the temporary `clear` (synced, not its folder), provided it was sealed from `original`: a
// stored copy or an encryption put in another's place gives nothing.
HideResult openSealedFrom(const std::string& copy, const std::string& original, const list::Temporary& clear) {
    const auto sealed = reached(copy);
    const auto* key = keyForFile(sealed);
    if (!SealedFiles::isSealed(sealed) || !key)
        return readFails(sealed) ? unreadableCopy : HideResult{false, "get encrypt file fail"};
    std::string sealedFrom;
    const auto admit = [&](const platform::SealMetadata& metadata) {
        sealedFrom = metadata.originalPath;
        return metadata.originalPath == original;
    };
    const FileIdentity made{.device = clear.device, .inode = clear.inode};
    if (const auto error = SealedFiles::openInto(sealed, clear.path, *key, admit, nullptr, &made)) {
        if (!sealedFrom.empty() && sealedFrom != original)
            return {false, "The encrypted file of " + original + " holds the file " + sealedFrom +
                               ": it was swapped or moved, so nothing was decrypted."};
        return openingFailed(error);
    }
    return {true, ""};
}

}  // namespace

bool standsAsRecorded(const list::Temporary& temporary) {
    const auto found = SealedFiles::identify(temporary.path);
    return found && found->device == temporary.device && found->inode == temporary.inode &&
           (temporary.born == 0 || found->bornNanoseconds == temporary.born);
}

void recordTemporaries(PlistValue& dict, const std::vector<list::Temporary>& temporaries) {
    auto kept = list::temporaries(dict);
    std::erase_if(kept, [](const list::Temporary& temporary) { return !standsAsRecorded(temporary); });
    kept.insert(kept.end(), temporaries.begin(), temporaries.end());
    list::setTemporaries(dict, kept);
}

std::error_code makeTemporary(const std::string& of, list::TemporaryRole role, list::Temporary& made) {
    FileIdentity identity;
    std::string path;
    if (const auto error = SealedFiles::makeTemporary(platform::path::folderOf(of), path, identity)) return error;
    made = recordOf(path, of, role, identity);
    return {};
}

std::error_code removeTemporary(const list::Temporary& temporary) {
    return SealedFiles::removeIfSame(temporary.path, {.device = temporary.device, .inode = temporary.inode});
}

std::error_code placeTemporary(const list::Temporary& temporary, const std::string& to, bool replacing) {
    if (!folderKept()) return stopped;
    if (!standsAsRecorded(temporary)) return std::make_error_code(std::errc::no_such_file_or_directory);
    return SealedFiles::placeTemporary(temporary.path, {.device = temporary.device, .inode = temporary.inode}, to,
                                       replacing);
}

std::string partialPath() {
    static std::random_device device;
    return reached(HideService::vaultFolder() + "/.partial-" + std::to_string(device()));
}

HideResult hideIntoVault(PlistValue& dict, const std::string& original, const std::string& stored,
                         const Record& record) {
    const auto* key = listKey();
    if (!key) return {false, "get encrypt file fail"};
    const auto partial = partialPath();
    FileIdentity source;
    if (const auto error = SealedFiles::sealInto(original, partial, *key, &source)) {
        // The stored copy could not be made: the vault folder, not the file, may be what refuses.
        if (error == std::errc::permission_denied &&
            ::faccessat(AT_FDCWD, HideService::vaultFolder().c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return {false, "The vault folder cannot be written: permission denied."};
        return takingFailed(error);
    }
    if (const auto error = vault::renameNoReplace(partial, stored)) {
        (void)vault::removeOwnTemporary(partial);
        return stepFailed(isNoRoom(error) ? noRoom : encryptFailed);
    }
    (void)SealedFiles::syncFolder(vault::reached(HideService::vaultFolder()));
    const PlistValue before = dict;
    const auto aside = asideOf(original, source);
    const auto recordAside = [&](PlistValue& list, const std::string& clearPath) {
        record(list, clearPath);
        recordTemporaries(list, {aside});
    };
    if (auto saved = recordAndSave(dict, recordAside, original); !saved.ok) {
        (void)vault::removeOwnTemporary(stored);
        return saved;
    }
    // The original stays; the stored copy goes only once the list no longer names it, and while the
    // original stands at its place or aside (one who can write its folder may have taken it away).
    const auto keepOriginal = [&](HideResult result) {
        if (unrecord(dict, before) && (SealedFiles::identify(original) || standsAsRecorded(aside)))
            (void)vault::removeFile(stored);
        return result;
    };
    bool changed = false;
    if (const auto error = takeOriginal(original, source, stored, aside, changed))
        return keepOriginal(replacingFailed(error));
    if (changed) return keepOriginal(changedMeanwhile);
    syncFolderOf(original);
    return {true, ""};
}

HideResult encryptInPlace(PlistValue& dict, const std::string& original, bool newEntry, const Record& record) {
    const auto* key = listKey();
    if (!key) return {false, "get encrypt file fail"};
    list::Temporary cipher;
    if (const auto error = makeTemporary(original, list::TemporaryRole::cipher, cipher)) return replacingFailed(error);
    // Recorded before it holds anything, with the mark of a file no entry names yet.
    const PlistValue before = dict;
    if (newEntry) list::markUnfinished(dict, original, "");
    recordTemporaries(dict, {cipher});
    if (auto saved = HideService::saveList(dict); !saved.ok) {
        dict = before;
        (void)removeTemporary(cipher);
        return saved;
    }
    const auto undo = [&](HideResult result) {
        (void)removeTemporary(cipher);
        if (newEntry) (void)unrecord(dict, before);
        return result;
    };
    FileIdentity source;
    const FileIdentity made{.device = cipher.device, .inode = cipher.inode};
    if (const auto error = SealedFiles::sealInto(original, cipher.path, *key, &source, &made))
        return undo(takingFailed(error));
    (void)SealedFiles::setOwner(cipher.path, source);
    syncFolderOf(original);
    const auto aside = asideOf(original, source);
    const auto recordDone = [&](PlistValue& list, const std::string& clearPath) {
        list::clearUnfinished(list, original);
        record(list, clearPath);
        recordTemporaries(list, {aside});
    };
    if (auto saved = recordAndSave(dict, recordDone, original); !saved.ok) return undo(saved);
    const auto keepOriginal = [&](HideResult result) {
        if (unrecord(dict, before)) (void)removeTemporary(cipher);
        return result;
    };
    bool changed = false;
    if (const auto error = takeOriginal(original, source, cipher.path, aside, changed, &cipher))
        return keepOriginal(replacingFailed(error));
    if (changed) return keepOriginal(changedMeanwhile);
    return {true, ""};
}

namespace {

// A batch holds at most so many files, and so many bytes of clear copies beside their places.
constexpr std::size_t batchFiles = 1000;
constexpr std::int64_t batchBytes = std::int64_t{256} << 20;

// A file whose clear copy stands beside `target`, to be renamed into place once the list says so.
struct Opened {
    Showing* file;
    std::string target;
    list::Temporary clear;
};

bool inPlace(const Showing& file) { return file.stored == file.original; }

// Where a file goes: its own path, or, from the vault, a free name beside it when that is taken.
std::string targetOf(const Showing& file) {
    if (inPlace(file) || !platform::FileManager::fileExists(file.original)) return file.original;
    return HideService::freeRestorePath(file.original);
}

// Records the opened files with one save, renames each into place and then removes its stored copy.
// A file that cannot be renamed stays protected: the list is saved again without it. A list that
// finds no room for its save is saved for the first half of the batch, whose second half gives back
// the room of its clear copies, and so on: what fits comes back.
void showOpened(PlistValue& dict, std::vector<Opened>& batch) {
    if (batch.empty()) return;
    std::set<std::string> folders;
    for (const auto& opened : batch) folders.insert(platform::path::folderOf(opened.clear.path));
    for (const auto& folder : folders) (void)SealedFiles::syncFolder(folder);
    const PlistValue before = dict;
    for (;;) {
        for (const auto& opened : batch) opened.file->record(dict, opened.target);
        const auto saved = HideService::saveList(dict);
        if (saved.ok) break;
        dict = before;
        const auto kept = saved.message == noRoom.message ? batch.size() / 2 : 0;
        for (auto opened = batch.begin() + static_cast<std::ptrdiff_t>(kept); opened != batch.end(); ++opened) {
            (void)removeTemporary(opened->clear);
            opened->file->result = saved;
        }
        batch.resize(kept);
        if (batch.empty()) return;
    }
    folders.clear();
    bool anyFailed = false;
    for (auto& opened : batch) {
        const auto error = placeTemporary(opened.clear, opened.target, inPlace(*opened.file));
        opened.file->result = !error
                                  ? HideResult{true, ""}
                                  : stepFailed(isNoRoom(error) ? noRoom : HideResult{false, "write data to file fail"});
        anyFailed = anyFailed || error;
        if (!error) folders.insert(platform::path::folderOf(opened.target));
    }
    for (const auto& folder : folders) (void)SealedFiles::syncFolder(folder);
    bool storedRemoved = false;
    for (const auto& opened : batch)
        if (opened.file->result.ok && !inPlace(*opened.file))
            storedRemoved = !vault::removeFile(opened.file->stored) || storedRemoved;
    if (storedRemoved) (void)SealedFiles::syncFolder(vault::reached(HideService::vaultFolder()));
    if (anyFailed) {
        dict = before;
        for (const auto& opened : batch)
            if (opened.file->result.ok) opened.file->record(dict, opened.target);
        if (HideService::saveList(dict).ok)
            for (const auto& opened : batch)
                if (!opened.file->result.ok) (void)removeTemporary(opened.clear);
    }
    batch.clear();
}

// Makes the clear copies of a batch: their temporaries made empty and recorded with one save, then
// each opened into its own. A file whose copy could not be made or opened leaves the batch, its
// result saying why.
void openBatch(PlistValue& dict, std::vector<Opened>& batch) {
    std::vector<Opened> made;
    std::vector<list::Temporary> records;
    for (auto& opened : batch) {
        if (const auto error = makeTemporary(opened.target, list::TemporaryRole::show, opened.clear)) {
            opened.file->result = stepFailed(isNoRoom(error) ? noRoom : HideResult{false, "write data to file fail"});
            continue;
        }
        made.push_back(opened);
        const auto recorded = inPlace(*opened.file) ? exchangedWith(opened.clear, opened.target)
                                                    : std::vector<list::Temporary>{opened.clear};
        records.insert(records.end(), recorded.begin(), recorded.end());
    }
    batch.clear();
    if (made.empty()) return;
    const PlistValue before = dict;
    recordTemporaries(dict, records);
    if (const auto saved = HideService::saveList(dict); !saved.ok) {
        dict = before;
        for (auto& opened : made) {
            (void)removeTemporary(opened.clear);
            opened.file->result = saved;
        }
        return;
    }
    for (auto& opened : made) {
        opened.file->result = openSealedFrom(opened.file->stored, opened.file->original, opened.clear);
        if (opened.file->result.ok) batch.push_back(opened);
        else (void)removeTemporary(opened.clear);
    }
}

// One pass of showAll over `files`.
void showEach(PlistValue& dict, const std::vector<Showing*>& files) {
    std::vector<Opened> batch;
    std::set<std::string> targets;
    std::int64_t bytes = 0;
    const auto flush = [&] {
        openBatch(dict, batch);
        showOpened(dict, batch);
        targets.clear();
        bytes = 0;
    };
    for (auto* each : files) {
        auto& file = *each;
        // A protected in-place entry whose file is not sealed was damaged or cut short: recording it
        // as shown would leave the whole encryption, were it put back, out of reach.
        if (inPlace(file) && !SealedFiles::isSealed(file.original)) {
            file.result = readFails(file.original) ? unreadableCopy
                          : SealedFiles::identify(file.original)
                              ? HideResult{false, "The encrypted file is damaged, so nothing was decrypted."}
                              : encryptFailed;
            continue;
        }
        // Two files of a batch never go to one place: the second waits for the first to stand there.
        if (targets.contains(targetOf(file))) flush();
        const auto target = targetOf(file);
        batch.push_back({&file, target, {}});
        targets.insert(target);
        if (const auto copy = SealedFiles::identify(reached(file.stored))) bytes += copy->size;
        if (batch.size() >= batchFiles || bytes >= batchBytes) flush();
    }
    flush();
}

}  // namespace

void showAll(PlistValue& dict, std::vector<Showing>& files) {
    std::vector<Showing*> left;
    for (auto& file : files) left.push_back(&file);
    // A file given back from the vault frees its stored copy's room: the files that found no room are
    // tried again while the pass before gave some back.
    while (!left.empty()) {
        showEach(dict, left);
        std::vector<Showing*> again;
        for (auto* file : left)
            if (file->result.message == noRoom.message) again.push_back(file);
        if (again.size() == left.size() ||
            std::none_of(left.begin(), left.end(), [](const Showing* file) { return file->result.ok; }))
            break;
        left = std::move(again);
    }
}

HideResult showFromVault(PlistValue& dict, const std::string& stored, const std::string& original, const Record& record) {
    std::vector<Showing> one{{stored, original, record}};
    showAll(dict, one);
    return one.front().result;
}

HideResult decryptInPlace(PlistValue& dict, const std::string& original, const Record& record) {
    return showFromVault(dict, original, original, record);
}

HideResult decryptOwnSealing(PlistValue& dict, const std::string& original, const platform::SealKey& key) {
    // With the path marked and the clear copy recorded, the start-up check removes it, whole or
    // cut, while the file's own encryption still stands.
    list::Temporary clear;
    if (const auto error = makeTemporary(original, list::TemporaryRole::cipher, clear)) return replacingFailed(error);
    const PlistValue before = dict;
    list::markUnfinished(dict, original, "");
    recordTemporaries(dict, exchangedWith(clear, original));
    if (auto saved = HideService::saveList(dict); !saved.ok) {
        dict = before;
        (void)removeTemporary(clear);
        return saved;
    }
    const auto admit = [&](const platform::SealMetadata& metadata) { return metadata.originalPath == original; };
    const FileIdentity made{.device = clear.device, .inode = clear.inode};
    if (const auto error = SealedFiles::openInto(original, clear.path, key, admit, nullptr, &made)) {
        (void)unrecord(dict, before);
        return openingFailed(error);
    }
    if (const auto error = placeTemporary(clear, original, true)) {
        (void)removeTemporary(clear);
        (void)unrecord(dict, before);
        return replacingFailed(error);
    }
    syncFolderOf(original);
    return {true, ""};
}

}  // namespace sweepora::vault
