#include "App/Service/Hide/HideService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "App/Model/AppModuleService.h"
#include "App/Service/Hide/ListGenerations.h"
#include "App/Service/Hide/VaultKeys.h"
#include "App/Service/Hide/VaultSteps.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/FolderLock.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/SealedFiles.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::SealedFiles;

platform::KeyCost& newListCost() {
    // Argon2id at three passes over 64 MiB: about a fifth of a second here (bench/hide).
    static platform::KeyCost cost = platform::KeyCost::standard();
    return cost;
}

std::string backupTempPath() { return HideService::hideBackupPath() + ".tmp"; }

// Whether the list file did not open at the last opening, so that the backup was used.
bool& listFileDamaged() {
    static bool damaged = false;
    return damaged;
}

// Makes the backup a hard link of the list file as it stands, or, given `bytes`, a file of its own.
void keepBackup(const std::string* bytes = nullptr) {
    const auto backupTemp = backupTempPath();
    const bool kept = !vault::removeFile(backupTemp) &&
                      !(bytes ? SealedFiles::writeNew(backupTemp, *bytes)
                              : SealedFiles::hardLink(HideService::hidePath(), backupTemp)) &&
                      !vault::renameReplacing(backupTemp, HideService::hideBackupPath());
    // A backup that already was a link of the list is left as it was by the rename, and so is the
    // temporary.
    if (kept && SealedFiles::identify(backupTemp)) (void)vault::removeFile(backupTemp);
    if (!kept)
        platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list's backup could not be kept");
}

// Puts the sealed list in place: the new list is written and synced under the temporary name, the
// current one becomes the backup (a hard link, so the list file never goes missing), then the
// temporary file is renamed over the list and the folder synced. A damaged list file is no backup:
// the new list then becomes the backup as well, in a file of its own.
HideResult writeList(const std::string& sealed) {
    if (!vault::folderKept()) return vault::folderReplaced;
    const auto temp = HideService::hideTempPath();
    if (vault::removeFile(temp)) return vault::stepFailed({false, "Create Application Support Dictonary Fail"});
    if (sealed.empty()) return {false, "Create Encrypt File fail"};
    if (const auto error = SealedFiles::writeNew(temp, sealed))
        return vault::isNoRoom(error) ? vault::noRoom : HideResult{false, "Create Encrypt File fail"};
    const auto list = HideService::hidePath();
    const bool damaged = listFileDamaged();
    if (FileManager::fileExists(list) && !damaged) keepBackup();
    if (const auto error = vault::renameReplacing(temp, list)) {
        (void)vault::removeFile(temp);
        return vault::stepFailed(vault::isNoRoom(error) ? vault::noRoom
                                                        : HideResult{false, "replace encrypt file fail"});
    }
    if (damaged) keepBackup(&sealed);
    (void)SealedFiles::syncFolder(vault::reached(HideService::vaultFolder()));
    listFileDamaged() = false;
    return {true, ""};
}

// Why a file of the vault's could not be read: a refusal, never taken for a file damaged or gone.
const char* settingsReadFailed =
    "The vault's settings file could not be read: the disk gave a read error. Nothing was saved or changed; open "
    "the hidden items again once it reads.";
const char* settingsNotReadable =
    "The vault's settings file could not be read: it is not yours to read (a run under sudo may have left it "
    "owned by root). Nothing was saved or changed.";
const char* listReadFailed =
    "The hide list could not be read: the disk gave a read error. Nothing was saved or changed, and its backup "
    "was not opened in its place.";
const char* listNotReadable =
    "The hide list could not be read: it is not yours to read. Nothing was saved or changed, and its backup was "
    "not opened in its place.";

bool notPermitted(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}
const char* settingsUnreadable(std::error_code error) {
    return notPermitted(error) ? settingsNotReadable : settingsReadFailed;
}
const char* listUnreadable(std::error_code error) { return notPermitted(error) ? listNotReadable : listReadFailed; }

bool isUnreadable(const std::string& message) {
    return message == settingsReadFailed || message == settingsNotReadable || message == listReadFailed ||
           message == listNotReadable;
}

HideResult sealAndWriteList(std::string_view clear, const platform::SealKey& key) {
    platform::SealMetadata metadata;
    metadata.kind = platform::SealKind::list;
    std::error_code unreadable;
    metadata.generation = vault::newestGeneration(key.salt(), &unreadable) + 1;
    if (unreadable) return {false, settingsUnreadable(unreadable)};
    auto result = writeList(platform::Sealing::sealBytes(clear, key, metadata));
    if (!result.ok) return result;
    vault::recordGeneration(key.salt(), metadata.generation);
    if (struct stat held{}; ::fstat(vault::heldFolder(), &held) == 0) vault::recordFolder(held.st_dev, held.st_ino);
    vault::noteListSaved();
    return result;
}

const char* fellBackNotice =
    "The hide list was damaged, so the copy from before its last change was opened. A file encrypted since "
    "then is taken back into the list when you add it again.";
const char* repairedNotice =
    "A damaged byte of the hide list was put right from what the settings remember of this vault, and the list "
    "opened as it was.";
const char* rolledBackMessage =
    "The hide list is older than the newest one this vault has had: the vault folder may have been put back "
    "from a backup, or an old copy put in the list's place. Files hidden or encrypted since that list was made "
    "are not in it; the hidden ones whose encrypted copies are still in the vault are listed again when it "
    "opens, and files encrypted in place are taken back when you add them again. Open it with your passcode "
    "as the newest list, or keep the vault closed; nothing is removed either way.";
const char* unvouchedMessage =
    "The settings that remember the newest hide list of this vault are gone, so this list cannot be checked: it "
    "may be an old copy of the vault folder put back. Files hidden or encrypted since that list was made are not "
    "in it; the hidden ones whose encrypted copies are still in the vault are listed again when it opens, and "
    "files encrypted in place are taken back when you add them again. Open it with your passcode as the newest "
    "list, or keep the vault closed; nothing is removed either way.";
const char* damagedMessage =
    "The hide list and its backup are both damaged, so neither can be opened. The list can be made again "
    "from the hidden files in the vault with your passcode; labels are not kept, and files encrypted in place "
    "are taken back when you add them again.";

// The clear list from the newer of the list file and the backup that open (the backup when the
// list file is damaged or was put back alone). A list older than the newest this vault has had, or
// one saved before while the settings remember nothing of this vault, is refused unless the user
// accepted it; the backup may be one save behind.
struct OpenedList {
    bool anyRead = false;
    bool rolledBack = false;
    bool unvouched = false;  // refused because the settings know nothing of the vault
    bool fellBack = false;
    bool repaired = false;  // its damaged salt was put back
    std::string putRight;   // then the list file's sealed bytes with the salt put back
    bool damaged = false;   // list files stand, but none opens though the passcode is right
    std::optional<std::string> clear;
    const char* unreadable = nullptr;  // why a list file or the settings could not be read
};

const char* noPasscode = "No passcode is set.";

// Whether a list file standing at `path` has a header no key can be made for (a damaged byte).
bool headerUnusable(const std::string& path) {
    const auto header = platform::SealedFiles::header(path);
    return !header || !platform::Sealing::costAccepted(header->cost);
}

// The clear list in `bytes`; a salt the settings never saw is a damaged one when the key's salt,
// which they remember, opens the list in its place.
std::optional<std::string> openListBytes(const std::string& bytes, const std::vector<platform::Salt>& salts,
                                         platform::SealMetadata& metadata, bool& repaired) {
    const auto header = platform::Sealing::readHeader(bytes);
    if (!header) return std::nullopt;
    if (const auto* key = vault::keyFor(*header))
        return platform::Sealing::openBytes(bytes, *key, platform::SealKind::list, &metadata);
    const auto* key = vault::heldKey();
    const auto remembered = [&](const platform::Salt& salt) {
        return std::find(salts.begin(), salts.end(), salt) != salts.end();
    };
    // With the settings lost, the key was made for the salt of the stored copies the list opens with.
    if (!key || key->cost() != header->cost || remembered(header->salt) || !(remembered(key->salt()) || salts.empty()))
        return std::nullopt;
    repaired = true;
    return platform::Sealing::openBytes(platform::Sealing::withSalt(bytes, key->salt()), *key, platform::SealKind::list,
                                        &metadata);
}

OpenedList openList(bool acceptOlder = false) {
    vault::catchUp();
    OpenedList opened;
    bool allHeadersUnusable = true;
    std::uint64_t generation = 0;
    bool backup = false, repaired = false;
    std::string repairedBytes;
    std::error_code unreadable;
    const auto salts = vault::rememberedSalts(&unreadable);
    if (unreadable) {
        opened.unreadable = settingsUnreadable(unreadable);
        return opened;
    }
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()}) {
        const auto bytes = FileManager::contentsOfFile(path, std::numeric_limits<std::size_t>::max(), &unreadable);
        // A file that is there but does not read is neither damaged nor gone: the other is no answer.
        if (!bytes && unreadable != std::errc::no_such_file_or_directory) {
            if (opened.clear) platform::Sealing::wipe(*opened.clear);
            opened.clear.reset();
            opened.unreadable = listUnreadable(unreadable);
            return opened;
        }
        if (!bytes) continue;
        opened.anyRead = true;
        allHeadersUnusable = allHeadersUnusable && headerUnusable(path);
        platform::SealMetadata metadata;
        bool saltPutBack = false;
        auto clear = openListBytes(*bytes, salts, metadata, saltPutBack);
        if (!clear) continue;
        if (opened.clear && metadata.generation <= generation) {
            platform::Sealing::wipe(*clear);
            continue;
        }
        if (opened.clear) platform::Sealing::wipe(*opened.clear);
        opened.clear = std::move(clear);
        generation = metadata.generation;
        backup = path != HideService::hidePath();
        repaired = saltPutBack;
        if (repaired) repairedBytes = *bytes;
    }
    if (!opened.clear) {
        opened.damaged = opened.anyRead && (vault::proven() || allHeadersUnusable);
        return opened;
    }
    const auto& salt = vault::heldKey()->salt();
    const auto newest = vault::newestGeneration(salt, &unreadable);
    if (unreadable) {
        platform::Sealing::wipe(*opened.clear);
        opened.clear.reset();
        opened.unreadable = settingsUnreadable(unreadable);
        return opened;
    }
    const bool older = generation + (backup ? 1 : 0) < newest;
    // A list saved before of which the settings know nothing: they may have been deleted along with
    // an old copy of the folder put back.
    opened.unvouched = newest == 0 && generation > 1;
    if (generation < newest || opened.unvouched) vault::noteOpenedBehind();
    if (older || opened.unvouched) {
        if (!acceptOlder) {
            platform::Sealing::wipe(*opened.clear);
            opened.clear.reset();
            opened.rolledBack = true;
            return opened;
        }
        vault::acceptGeneration(salt, generation);
    }
    vault::keyOpenedList();
    vault::recordGeneration(salt, generation);
    opened.fellBack = backup;
    opened.repaired = repaired;
    // Neither a damaged file nor one put back alone becomes the backup at the next save.
    listFileDamaged() = backup || repaired;
    if (repaired && !backup) opened.putRight = platform::Sealing::withSalt(repairedBytes, vault::heldKey()->salt());
    if (backup)
        platform::SystemLog::write(platform::SystemLog::Level::error,
                                   "The hide list did not open; its backup was used");
    return opened;
}

HideService::Decrypted decrypted(bool acceptOlder) {
    using Decrypted = HideService::Decrypted;
    if (!HideService::hasPassword()) return {false, std::nullopt, noPasscode, ""};
    const HideService::Step step;
    if (!step.held()) return {false, std::nullopt, step.refusal().message, ""};
    auto opened = openList(acceptOlder);
    if (opened.unreadable) return {false, std::nullopt, opened.unreadable, ""};
    if (!opened.anyRead) return {false, std::nullopt, "get encrypt file fail", ""};
    if (opened.rolledBack)
        return {false, std::nullopt, opened.unvouched ? unvouchedMessage : rolledBackMessage, "", ListProblem::older};
    if (opened.damaged) return {false, std::nullopt, damagedMessage, "", ListProblem::damaged};
    if (!opened.clear) return {false, std::nullopt, "decrypt file fail", ""};
    auto parsed = platform::PropertyList::fromBytes(*opened.clear);
    platform::Sealing::wipe(*opened.clear);
    const std::string notice = opened.fellBack ? fellBackNotice : opened.repaired ? repairedNotice : "";
    // The list file put right as it was, once its repair is told.
    if (!opened.putRight.empty()) (void)writeList(opened.putRight);
    if (!parsed || !parsed->asDictionary()) return Decrypted{true, std::nullopt, "", notice};
    return Decrypted{true, std::move(parsed), "", notice};
}

// The bundle's empty list.
std::optional<std::string> templateList() {
    const auto path = platform::Bundle::mainBundle()->pathForResource("Hide", "plist");
    auto bytes = path ? FileManager::contentsOfFile(*path) : std::nullopt;
    const auto parsed = bytes ? platform::PropertyList::fromBytes(*bytes) : std::nullopt;
    if (!parsed || !parsed->asDictionary()) return std::nullopt;
    return bytes;
}

}  // namespace

namespace {

// The steps of this process: the outermost holds the vault folder's lock for all within it.
struct Steps {
    std::recursive_mutex mutex;
    int depth = 0;
    const char* refusal = nullptr;  // why the outermost step could not take the vault
    std::optional<platform::FolderLock> lock;
    std::thread::id holder;
    bool replaced = false;  // the folder locked was no longer the vault's at a check of this step
};

Steps& steps() {
    static Steps state;
    return state;
}

// The lock of the step the calling thread holds, if any.
const platform::FolderLock* lockHere() {
    auto& state = steps();
    return state.depth > 0 && state.holder == std::this_thread::get_id() && state.lock ? &*state.lock : nullptr;
}

}  // namespace

std::string HideService::vaultFolder() {
    return platform::Locations::applicationSupport() + "/" + AppModuleService::bundleIdentifier();
}
std::string HideService::hidePath() { return vault::reached(vaultFolder() + "/hide"); }
std::string HideService::hideTempPath() { return vault::reached(vaultFolder() + "/tempHide.plist"); }
std::string HideService::hideBackupPath() { return vault::reached(vaultFolder() + "/hide.previous"); }
std::string HideService::previewFolder() { return vaultFolder() + "/Preview"; }

namespace vault {

const HideResult folderReplaced{false,
                                "The vault folder was replaced by another while this step ran (a restore or a sync "
                                "tool may have put a copy in its place), so the step was stopped and nothing was "
                                "removed. Open the hidden items again."};

std::string reached(const std::string& path) {
    const auto* lock = lockHere();
    const auto folder = HideService::vaultFolder();
    if (!lock || lock->folder() < 0 || !path.starts_with(folder) ||
        (path.size() > folder.size() && path[folder.size()] != '/'))
        return path;
    return "/proc/self/fd/" + std::to_string(lock->folder()) + path.substr(folder.size());
}

int heldFolder() {
    const auto* lock = lockHere();
    return lock ? lock->folder() : -1;
}

bool folderKept() {
    const auto* lock = lockHere();
    if (!lock) return true;
    auto& replaced = steps().replaced;
    replaced = replaced || !lock->stillNamed();
    return !replaced;
}

bool folderWasReplaced() { return lockHere() && steps().replaced; }

}  // namespace vault

namespace {

std::atomic<bool>& forgetAfterStep() {
    static std::atomic<bool> pending{false};
    return pending;
}

std::error_code makeSupportFolder() {
    const auto support = platform::Locations::applicationSupport();
    if (FileManager::isDirectory(support)) return {};
    return FileManager::createDirectory(support, true, 0700);
}

// The vault folder, made where there is none, and opened and locked for the step that holds its lock
// file, waiting up to `wait` for a process that holds the folder.
std::error_code makeVaultFolder(std::chrono::milliseconds wait = {}) {
    if (const auto error = makeSupportFolder()) return error;
    if (const auto error = SealedFiles::makePrivateFolder(HideService::vaultFolder())) return error;
    auto& lock = steps().lock;
    return lock ? lock->openFolder(wait) : std::error_code();
}

const char* lockNotOurs =
    "Something that is not a lock file of yours stands where the vault's lock file belongs, beside the vault "
    "folder (a link, a folder or another account's file), so the vault was not opened and nothing was done. "
    "Remove it and try again.";
const char* lockUnopened =
    "The vault's lock file beside the vault folder cannot be made or opened (the folder above the vault is not "
    "yours to write, or the disk is read-only), so the vault was not opened and nothing was done.";
const char* folderLinkRefused =
    "The vault folder is a link that someone else could have placed, so it was not followed and nothing was done.";
const char* folderUnopened = "The vault folder cannot be opened (it is not yours to read), so nothing was done.";
const char* notAFolderOfOurs =
    "Something that is not a folder of yours stands where the vault folder belongs (another account's folder, a "
    "file or a FIFO), so the vault was not opened and nothing was done. Move it away and try again.";
const char* noLocks =
    "The disk of the vault keeps no locks (a network share without them, for instance), so the vault could not be "
    "locked and nothing was done.";
const char* folderWentAway =
    "The vault folder was moved or removed while this step waited for another copy of the application, so nothing "
    "was done. Put it back and open the hidden items again.";
const char* noProcess =
    "The vault cannot be reached: /proc is not mounted, and the steps reach the vault's files through it. Nothing "
    "was done.";

// Whether the folder at the vault's name is not the one the last list was saved in, while another
// process still holds that one and it is this vault (its list of the same salt), or is one we cannot
// look into (root's, for a run of the user's): a copy put in its place with the lock file removed,
// the other process's work going on in the folder it holds. Working in the copy would leave what it
// did there once that folder is put back.
bool copyOfAFolderHeldElsewhere(int folder) {
    struct stat held {};
    const auto recorded = vault::recordedFolder();
    if (folder < 0 || !recorded || ::fstat(folder, &held) != 0 ||
        std::pair<std::uint64_t, std::uint64_t>(held.st_dev, held.st_ino) == *recorded)
        return false;
    const auto saltOf = [](int vault) {
        const auto header = SealedFiles::header("/proc/self/fd/" + std::to_string(vault) + "/hide");
        return header ? std::optional(header->salt) : std::nullopt;
    };
    const auto salt = saltOf(folder);
    const auto others = platform::FolderLock::heldElsewhere(recorded->first, recorded->second);
    // One that cannot be looked into cannot be told from this vault's own.
    if (others.unseen) return true;
    return std::any_of(others.seen.begin(), others.seen.end(), [&](const platform::FileDescriptor& other) {
        const auto theirs = saltOf(other.get());
        return theirs && theirs == salt;
    });
}

// What the next step would be refused for, from what a failed make of the vault folder met at its
// name since the lock was taken, reached as that step reaches it; nothing when it would not be.
const char* refusalAtTheName() {
    const auto folder = platform::SafePath::openFolder(HideService::vaultFolder());
    struct stat st;
    if (!folder.isOpen()) return errno == ELOOP ? folderLinkRefused : errno == ENOTDIR ? notAFolderOfOurs : nullptr;
    if (::fstat(folder.get(), &st) != 0) return nullptr;
    return st.st_uid != ::geteuid() && ::geteuid() != 0 ? notAFolderOfOurs : nullptr;
}

const char* refusalOf(const platform::FolderLock::Failure& failure) {
    using Refusal = platform::FolderLock::Refusal;
    if (failure.error == std::errc::no_lock_available) return noLocks;
    switch (failure.refusal) {
        case Refusal::none:
            return nullptr;
        case Refusal::busy:
            return HideService::openElsewhere;
        case Refusal::lockFileNotOurs:
            return lockNotOurs;
        case Refusal::lockFileUnopened:
            return lockUnopened;
        case Refusal::folderUnreached:
            if (failure.error == std::errc::operation_not_permitted) return notAFolderOfOurs;
            return failure.error == std::errc::too_many_symbolic_link_levels ? folderLinkRefused : folderUnopened;
        case Refusal::folderWentAway:
            return folderWentAway;
    }
    return lockUnopened;
}

// The vault folder's lock, or why the step cannot have it (it then touches nothing, but for the
// missing folder it made before finding that folder held).
// Where there is no folder yet, it is made once the lock file is held, and locked too: a lock file
// removed or replaced while a first opening holds it then lets a second one no further than the
// folder's lock, and two first openings never make two lists. A folder that cannot be made leaves
// the lock held without it, and the first list says why.
const char* takeVault(Steps& state, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    platform::FolderLock::Failure failure;
    state.lock = platform::FolderLock::take(HideService::vaultFolder(), wait, failure);
    if (!state.lock && failure.refusal == platform::FolderLock::Refusal::lockFileUnopened &&
        failure.error == std::errc::no_such_file_or_directory && !makeSupportFolder())
        state.lock = platform::FolderLock::take(HideService::vaultFolder(), wait, failure);
    if (!state.lock) return refusalOf(failure);
    // The steps reach the folder they hold through its descriptor's name there.
    if (::access("/proc/self/fd", F_OK) != 0) {
        state.lock.reset();
        return noProcess;
    }
    if (struct stat found{};
        state.lock->folder() < 0 && ::stat(HideService::vaultFolder().c_str(), &found) == 0 && !S_ISDIR(found.st_mode)) {
        state.lock.reset();
        return notAFolderOfOurs;
    }
    const auto left = std::max(std::chrono::steady_clock::duration::zero(), deadline - std::chrono::steady_clock::now());
    const auto made = state.lock->folder() < 0
                          ? makeVaultFolder(std::chrono::duration_cast<std::chrono::milliseconds>(left))
                          : std::error_code();
    if (const char* refusal = made ? refusalAtTheName() : nullptr) {
        state.lock.reset();
        return refusal;
    }
    if (made == std::errc::resource_unavailable_try_again || copyOfAFolderHeldElsewhere(state.lock->folder())) {
        state.lock.reset();
        return HideService::openElsewhere;
    }
    return nullptr;
}

}  // namespace

const char* const HideService::openElsewhere =
    "The hidden items are open in another copy of the application, so nothing was done. Close them there and try "
    "again.";

HideService::Step::Step(std::chrono::milliseconds wait) {
    auto& state = steps();
    state.mutex.lock();
    if (state.depth++ == 0) {
        state.holder = std::this_thread::get_id();
        state.refusal = takeVault(state, wait);
    }
}

HideService::Step::~Step() {
    auto& state = steps();
    if (--state.depth == 0) {
        state.lock.reset();
        state.refusal = nullptr;
        state.replaced = false;
        state.holder = {};
        if (forgetAfterStep().exchange(false)) vault::forget();
    }
    state.mutex.unlock();
}

bool HideService::Step::held() const { return !steps().refusal; }

HideResult HideService::Step::refusal() const { return {false, steps().refusal ? steps().refusal : ""}; }

bool HideService::refusedStep(const std::string& message) {
    return message == openElsewhere || message == lockNotOurs || message == lockUnopened ||
           message == folderLinkRefused || message == folderUnopened || message == folderWentAway ||
           message == noProcess || message == notAFolderOfOurs || message == noLocks;
}

void HideService::setPassword(std::string_view passcode) {
    forgetAfterStep() = false;
    vault::unlock(passcode);
}

void HideService::clearPassword() {
    // Asked first, so that a step ending meanwhile still sees it.
    forgetAfterStep() = true;
    std::unique_lock idle(steps().mutex, std::try_to_lock);
    if (idle && steps().depth == 0 && forgetAfterStep().exchange(false)) vault::forget();
}
bool HideService::hasPassword() { return vault::unlocked(); }
platform::KeyCost HideService::keyCost() { return newListCost(); }
void HideService::setKeyCost(const platform::KeyCost& cost) {
    platform::Sealing::acceptCost(cost);
    newListCost() = cost;
}

bool HideService::hadHidePlist() { return FileManager::fileExists(hidePath()); }
bool HideService::hadVault() { return vault::exists(); }

HideResult HideService::createHidePlist() {
    if (!hasPassword()) return {false, noPasscode};
    const auto templateBytes = templateList();
    if (!templateBytes) return {false, "App no hide plist file"};
    const Step step;
    if (!step.held()) return step.refusal();
    // Another process may have made the first list since the passcode was typed: it is the one.
    vault::catchUp();
    if (makeVaultFolder()) return {false, "Create Application Support Dictonary Fail"};
    if (hadHidePlist() || FileManager::fileExists(hideBackupPath())) {
        auto checked = checkPassword();
        if (checked.ok || isUnreadable(checked.message)) return checked;
        return {false, "Create Application Support Dictonary Fail"};
    }

    // The key was made for the salt of the vault's stored copies when the lists were lost, else for
    // a new salt; a passcode that opens none of them makes no list.
    if (!vault::unlocked()) return {false, "Create Encrypt File fail"};
    if (vault::exists() && !vault::proven()) return {false, "decrypt file fail"};
    vault::keyOpenedList();
    const auto* key = vault::listKey();
    auto result = sealAndWriteList(*templateBytes, *key);
    if (!result.ok) {
        (void)vault::removeFile(hideTempPath());
        (void)vault::removeFile(hidePath());
    }
    return result;
}

HideResult HideService::encryptPlist(std::string_view bytes) {
    if (!hasPassword()) return {false, noPasscode};
    const Step step;
    if (!step.held()) return step.refusal();
    const auto* key = vault::listKey();
    if (!key) return {false, "Create Encrypt File fail"};
    return sealAndWriteList(bytes, *key);
}

HideService::Decrypted HideService::decryptPlist() { return decrypted(false); }

HideService::Decrypted HideService::acceptOlderList() { return decrypted(true); }

HideResult HideService::checkPassword() {
    if (!hasPassword()) return {false, noPasscode};
    const Step step;
    if (!step.held()) return step.refusal();
    auto opened = openList();
    if (opened.unreadable) return {false, opened.unreadable};
    // Neither list stands: the passcode is right when it opened a stored copy.
    if (!opened.anyRead) return vault::proven() ? HideResult{true, ""} : HideResult{false, "file not exit"};
    // The passcode is right: the hide screen tells why the list does not open.
    if (opened.rolledBack || (opened.damaged && vault::proven())) return {true, ""};
    if (!opened.clear) return {false, "decrypt file fail"};
    platform::Sealing::wipe(*opened.clear);
    return {true, ""};
}

HideResult HideService::rebuildList() {
    if (!hasPassword()) return {false, noPasscode};
    if (!vault::proven()) return {false, "decrypt file fail"};
    const auto templateBytes = templateList();
    if (!templateBytes) return {false, "App no hide plist file"};
    const Step step;
    if (!step.held()) return step.refusal();
    vault::keyOpenedList();
    // Neither damaged file becomes the backup: the new list is written as the backup too.
    listFileDamaged() = true;
    return sealAndWriteList(*templateBytes, *vault::listKey());
}

HideResult HideService::saveList(const platform::PlistValue& dictionary) {
    auto bytes = platform::PropertyList::toBytes(dictionary, platform::PlistFormat::XML);
    auto result = encryptPlist(bytes);
    platform::Sealing::wipe(bytes);
    return result;
}

}  // namespace sweepora
