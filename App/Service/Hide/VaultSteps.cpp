#include "App/Service/Hide/VaultSteps.h"

#include <random>

#include "App/Service/Hide/VaultKeys.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {
namespace {

using platform::FileIdentity;
using platform::PlistValue;
using platform::SealedFiles;

const HideResult encryptFailed{false, "encrypt file fail"};
const HideResult changedMeanwhile{false, "The file changed while it was being hidden; nothing was done."};

std::string sibling(const std::string& path, const char* suffix) {
    return platform::path::join(platform::path::folderOf(path), "." + platform::path::lastComponent(path) + suffix);
}

bool unchangedSince(const FileIdentity& read, const std::string& path) {
    const auto now = SealedFiles::identify(path);
    return now && now->sameVersion(read);
}

void syncFolderOf(const std::string& path) { (void)SealedFiles::syncFolder(platform::path::folderOf(path)); }

// Records and saves; on failure the held list is put back as it was.
HideResult recordAndSave(PlistValue& dict, const Record& record, const std::string& clearPath) {
    const PlistValue before = dict;
    record(dict, clearPath);
    auto saved = HideService::saveList(dict);
    if (!saved.ok) dict = before;
    return saved;
}

// Takes a recorded step back: the list as it was, saved again.
bool unrecord(PlistValue& dict, const PlistValue& before) {
    dict = before;
    return HideService::saveList(dict).ok;
}

}  // namespace

std::string cipherSibling(const std::string& path) { return sibling(path, ".vault-cipher"); }
std::string keepSibling(const std::string& path) { return sibling(path, ".vault-keep"); }

std::string partialPath() {
    static std::random_device device;
    return HideService::vaultFolder() + "/.partial-" + std::to_string(device());
}

HideResult hideIntoVault(PlistValue& dict, const std::string& original, const std::string& stored,
                         const Record& record) {
    const auto* key = listKey();
    if (!key) return {false, "get encrypt file fail"};
    const auto partial = partialPath();
    FileIdentity source;
    std::string digest;
    if (SealedFiles::sealInto(original, partial, *key, 0600, &source, &digest)) return encryptFailed;
    if (SealedFiles::renameNoReplace(partial, stored)) {
        (void)SealedFiles::removeFile(partial);
        return encryptFailed;
    }
    (void)SealedFiles::syncFolder(HideService::vaultFolder());
    if (!SealedFiles::verify(stored, *key, digest)) {
        (void)SealedFiles::removeFile(stored);
        return encryptFailed;
    }
    const PlistValue before = dict;
    if (auto saved = recordAndSave(dict, record, original); !saved.ok) {
        (void)SealedFiles::removeFile(stored);
        return saved;
    }
    const bool same = unchangedSince(source, original);
    if (!same || SealedFiles::removeFile(original)) {
        // The original stays; the stored copy goes only once the list no longer names it.
        if (unrecord(dict, before)) (void)SealedFiles::removeFile(stored);
        return same ? HideResult{false, "remove original file fail"} : changedMeanwhile;
    }
    syncFolderOf(original);
    return {true, ""};
}

HideResult encryptInPlace(PlistValue& dict, const std::string& original, const Record& record) {
    const auto* key = listKey();
    if (!key) return {false, "get encrypt file fail"};
    const auto cipher = cipherSibling(original);
    if (platform::FileManager::fileExists(cipher)) {
        // Ours, from an attempt that never reached the list: the clear original is still there.
        if (!SealedFiles::isSealed(cipher)) return {false, "An item named " + cipher + " is in the way."};
        (void)SealedFiles::removeFile(cipher);
    }
    FileIdentity source;
    std::string digest;
    if (SealedFiles::sealInto(original, cipher, *key, 0600, &source, &digest)) return encryptFailed;
    (void)SealedFiles::setOwnerAndMode(cipher, source);
    syncFolderOf(original);
    if (!SealedFiles::verify(cipher, *key, digest)) {
        (void)SealedFiles::removeFile(cipher);
        return encryptFailed;
    }
    const PlistValue before = dict;
    if (auto saved = recordAndSave(dict, record, original); !saved.ok) {
        (void)SealedFiles::removeFile(cipher);
        return saved;
    }
    const bool same = unchangedSince(source, original);
    if (!same || SealedFiles::renameReplacing(cipher, original)) {
        if (unrecord(dict, before)) (void)SealedFiles::removeFile(cipher);
        return same ? encryptFailed : changedMeanwhile;
    }
    syncFolderOf(original);
    return {true, ""};
}

HideResult showFromVault(PlistValue& dict, const std::string& stored, const std::string& original,
                         const Record& record) {
    if (!SealedFiles::isSealed(stored)) return {false, "get encrypt file fail"};
    const auto* key = keyForFile(stored);
    if (!key) return {false, "get encrypt file fail"};
    const auto target = platform::FileManager::fileExists(original) ? HideService::freeRestorePath(original) : original;
    if (const auto error = SealedFiles::openInto(stored, target, *key))
        return {false, error == std::errc::bad_message ? "get encrypt file fail" : "write data to file fail"};
    syncFolderOf(target);
    if (auto saved = recordAndSave(dict, record, target); !saved.ok) {
        (void)SealedFiles::removeFile(target);
        return saved;
    }
    (void)SealedFiles::removeFile(stored);
    (void)SealedFiles::syncFolder(HideService::vaultFolder());
    return {true, ""};
}

HideResult decryptInPlace(PlistValue& dict, const std::string& original, const Record& record) {
    if (!SealedFiles::isSealed(original)) {
        if (!SealedFiles::identify(original)) return {false, "encrypt file fail"};
        return recordAndSave(dict, record, original);
    }
    const auto* key = keyForFile(original);
    // The whole file must open before anything is moved.
    if (!key || !SealedFiles::metadata(original, *key)) return {false, "get encrypt file fail"};
    const auto keep = keepSibling(original);
    if (platform::FileManager::fileExists(keep)) return {false, "An item named " + keep + " is in the way."};
    if (SealedFiles::hardLink(original, keep)) return {false, "write data to file fail"};
    syncFolderOf(original);
    const auto putBack = [&] {
        (void)SealedFiles::renameReplacing(keep, original);
        syncFolderOf(original);
    };
    if (SealedFiles::removeFile(original) || SealedFiles::openInto(keep, original, *key)) {
        putBack();
        return {false, "write data to file fail"};
    }
    syncFolderOf(original);
    if (auto saved = recordAndSave(dict, record, original); !saved.ok) {
        putBack();
        return saved;
    }
    (void)SealedFiles::removeFile(keep);
    syncFolderOf(original);
    return {true, ""};
}

}  // namespace sweepora::vault
