#include "App/Service/Hide/HideService.h"

#include <filesystem>
#include <random>

#include "App/Service/Hide/ListEntries.h"
#include "App/Service/Hide/VaultKeys.h"
#include "App/Service/Hide/VaultSteps.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::PlistValue;
using platform::SealedFiles;

bool insideVault(const std::string& path) {
    std::error_code error;
    const auto folder = std::filesystem::canonical(platform::path::folderOf(path), error);
    if (error) return false;
    const auto vault = std::filesystem::weakly_canonical(HideService::vaultFolder(), error);
    if (error) return false;
    const auto relative = folder.lexically_relative(vault);
    return !relative.empty() && *relative.begin() != "..";
}

// Called once the file's times are sealed: learning its type may read it, which moves its access time.
void addEntry(PlistValue& dict, const HideInfo& info, const std::string& encryptPath) {
    auto& entries = list::collection(dict, info.kind);
    const auto key = list::freeKey(entries);
    HideInfo stored = info;
    stored.type = hideTypeOfFile(info.originalPath);
    stored.encryptPath = encryptPath;
    stored.showOrHide = true;
    entries[key] = list::entryFor(stored, key);
}

const PlistValue* textAt(const PlistValue::Dictionary& entry, const char* key) {
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &found->second;
}

std::string entryText(const PlistValue::Dictionary& entry, const char* key) {
    const auto* value = textAt(entry, key);
    return value ? value->asString().value_or("") : "";
}

bool entryIsShow(const PlistValue::Dictionary& entry) {
    const auto* value = textAt(entry, "isShow");
    return value ? value->asBool().value_or(true) : true;
}

vault::Record setEntry(HideKind kind, std::int64_t finder, bool hidden, std::string encryptPath = {}) {
    return [=](PlistValue& dict, const std::string& clearPath) {
        auto* entry = list::entry(dict, kind, finder);
        if (!entry) return;
        (*entry)["isShow"] = hidden;
        (*entry)["originalPath"] = clearPath;
        if (!encryptPath.empty()) (*entry)["encryptPath"] = encryptPath;
    };
}

// Drops the entry while its file is still being given back at `clearPath`; the mark lets the
// start-up check finish that if it is cut short.
vault::Record eraseEntry(HideKind kind, std::int64_t finder, std::string stored) {
    return [=](PlistValue& dict, const std::string& clearPath) {
        list::collection(dict, kind).erase(std::to_string(finder));
        list::markUnfinished(dict, clearPath, stored);
    };
}

const char* alreadyEncrypted = "This file is already encrypted.";
const char* resetWithoutRoom =
    "There is not enough free space on the disk: %@ file(s) could not be reset and stay listed. Free some space and "
    "reset them again.";

const char* decryptedNoRoom =
    "The file was decrypted where it lies, but there is not enough free space on the disk to encrypt it again: it "
    "stands in clear at its own place and nothing was lost. Free some space and add it again.";
const char* decryptedNotSealed =
    "The file was decrypted where it lies, but it could not be encrypted again: it stands in clear at its own "
    "place and nothing was lost. Add it again to encrypt it.";

// A file of ours on another volume than the vault, taken in as a stored copy: copied into the vault
// as it is (checked whole), listed, and only then removed from where it was.
HideResult copyOursIn(PlistValue& dict, const HideInfo& newFile, const platform::SealKey& key, const std::string& stored) {
    const auto& path = newFile.originalPath;
    const auto partial = vault::partialPath();
    if (const auto error = SealedFiles::copySealed(path, partial, key))
        return vault::isNoRoom(error) ? vault::noRoom : HideResult{false, "encrypt file fail"};
    if (const auto error = vault::renameNoReplace(partial, stored)) {
        (void)vault::removeOwnTemporary(partial);
        return vault::isNoRoom(error) ? vault::noRoom : HideResult{false, "encrypt file fail"};
    }
    (void)SealedFiles::syncFolder(vault::reached(HideService::vaultFolder()));
    const PlistValue before = dict;
    addEntry(dict, newFile, stored);
    if (auto saved = HideService::saveList(dict); !saved.ok) {
        dict = before;
        (void)vault::removeOwnTemporary(stored);
        return saved;
    }
    (void)vault::removeFile(path);
    (void)SealedFiles::syncFolder(platform::path::folderOf(path));
    return {true, ""};
}

// A file of ours that opens with the vault's key and was sealed at this very path (the list that
// named it was lost) is taken back into the list as it is: encrypted where it lies, or moved into
// the vault as a stored copy. One sealed under another salt or cost may open with its own passcode.
HideResult relistOurs(PlistValue& dict, const HideInfo& newFile) {
    const auto& path = newFile.originalPath;
    const auto* key = vault::keyForFile(path);
    if (!key) return {false, alreadyEncrypted, SealedFiles::header(path).has_value()};
    const auto metadata = SealedFiles::metadata(path, *key);
    if (!metadata || metadata->originalPath != path) return {false, alreadyEncrypted};
    const PlistValue before = dict;
    if (newFile.kind == HideKind::Encrypt) {
        addEntry(dict, newFile, path);
        auto saved = HideService::saveList(dict);
        if (!saved.ok) dict = before;
        return saved;
    }
    const auto stored = HideService::freeStoredCopyPath();
    if (const auto error = vault::renameNoReplace(path, stored)) {
        if (error != std::errc::cross_device_link) return {false, "encrypt file fail"};
        return copyOursIn(dict, newFile, *key, stored);
    }
    (void)SealedFiles::syncFolder(vault::reached(HideService::vaultFolder()));
    (void)SealedFiles::syncFolder(platform::path::folderOf(path));
    addEntry(dict, newFile, stored);
    auto saved = HideService::saveList(dict);
    if (!saved.ok) {
        dict = before;
        // Back where it was, whatever befell the vault folder meanwhile.
        (void)SealedFiles::renameNoReplace(vault::reached(stored), path);
    }
    return saved;
}

}  // namespace

bool HideService::checkFile(const std::string& path, const PlistValue& dict) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        const auto* entries = dict.find(rawValue(kind));
        if (!entries || !entries->asDictionary()) continue;
        for (const auto& [key, entry] : *entries->asDictionary())
            if (const auto* fields = entry.asDictionary(); fields && entryText(*fields, "originalPath") == path)
                return false;
    }
    return true;
}

std::string HideService::checkCandidate(const std::string& path) {
    const auto values = FileManager::resourceValues(path);
    if (!values) return "The file does not exist.";
    if (values->isSymbolicLink) return "Links cannot be hidden or encrypted.";
    if (values->isDirectory) return "Cann't Hide Or Encrypt Folder.";
    if (!values->isRegularFile) return "Only files can be hidden or encrypted.";
    if (values->linkCount > 1)
        return "This file has several hard links: its other names would stay in clear, so it cannot be hidden or "
               "encrypted.";
    if (insideVault(path)) return "Files of the vault cannot be hidden or encrypted.";
    if (SealedFiles::isSealed(path)) return alreadyEncrypted;
    if (!FileManager::isDeletableFile(path)) return "The folder of this file cannot be changed.";
    return "";
}

HideResult HideService::addFile(PlistValue& oldDictionary, const HideInfo& newFile) {
    if (!hasPassword()) return {false, "No passcode is set."};
    if (!oldDictionary.asDictionary()) return {false, "get encrypt file fail"};
    const Step step;
    if (!step.held()) return step.refusal();
    if (!checkFile(newFile.originalPath, oldDictionary)) return {false, "This file is already in the list."};
    if (const auto problem = checkCandidate(newFile.originalPath); !problem.empty())
        return problem == alreadyEncrypted ? relistOurs(oldDictionary, newFile) : HideResult{false, problem};
    if (newFile.kind == HideKind::Encrypt) {
        return vault::encryptInPlace(oldDictionary, newFile.originalPath, true, [&](PlistValue& dict, const std::string&) {
            addEntry(dict, newFile, newFile.originalPath);
        });
    }
    const auto stored = newFile.encryptPath.empty() || FileManager::fileExists(newFile.encryptPath)
                            ? freeStoredCopyPath()
                            : newFile.encryptPath;
    return vault::hideIntoVault(oldDictionary, newFile.originalPath, stored,
                                [&](PlistValue& dict, const std::string&) { addEntry(dict, newFile, stored); });
}

HideResult HideService::takeBack(PlistValue& oldDictionary, const HideInfo& newFile,
                                 const platform::SecretText& passcode) {
    if (!hasPassword()) return {false, "No passcode is set."};
    if (!oldDictionary.asDictionary()) return {false, "get encrypt file fail"};
    const Step step;
    if (!step.held()) return step.refusal();
    const auto& path = newFile.originalPath;
    if (!checkFile(path, oldDictionary)) return {false, "This file is already in the list."};
    if (const auto problem = checkCandidate(path); problem != alreadyEncrypted)
        return problem.empty() ? addFile(oldDictionary, newFile) : HideResult{false, problem};
    const auto header = SealedFiles::header(path);
    if (!header) return {false, "encrypt file fail"};
    if (vault::keyFor(*header)) return relistOurs(oldDictionary, newFile);
    // A forged header must not make us spend unbounded memory or time on one derivation.
    if (!platform::Sealing::costAccepted(header->cost))
        return {false, "This file asks for a costlier passcode check than the vault accepts, so it was not opened."};
    const auto key = platform::SealKey::derive(passcode, header->salt, header->cost);
    const auto metadata = key ? SealedFiles::metadata(path, *key) : std::nullopt;
    if (!metadata) return {false, "The passcode does not open this file."};
    if (metadata->originalPath != path)
        return {false, "This file was encrypted as %@: move it back there and add it again to take it back.", false,
                metadata->originalPath};
    if (!vault::listKey()) return {false, "get encrypt file fail"};
    if (auto opened = vault::decryptOwnSealing(oldDictionary, path, *key); !opened.ok) return opened;
    const auto stored = newFile.kind == HideKind::Encrypt ? path : freeStoredCopyPath();
    const auto record = [&](PlistValue& dict, const std::string&) {
        list::clearUnfinished(dict, path);
        addEntry(dict, newFile, stored);
    };
    auto sealed = newFile.kind == HideKind::Encrypt ? vault::encryptInPlace(oldDictionary, path, true, record)
                                                    : vault::hideIntoVault(oldDictionary, path, stored, record);
    if (!sealed.ok) {
        // The file stands clear where it was; only its mark goes.
        list::clearUnfinished(oldDictionary, path);
        (void)saveList(oldDictionary);
        return {false, sealed.message == vault::noRoom.message ? decryptedNoRoom : decryptedNotSealed};
    }
    return sealed;
}

HideResult HideService::updateHideShowStatus(PlistValue& oldDictionary, const HideInfo& newFile) {
    if (!hasPassword()) return {false, "No passcode is set."};
    const Step step;
    if (!step.held()) return step.refusal();
    const auto* entry = list::entry(oldDictionary, newFile.kind, newFile.finder);
    if (!entry) return {false, "write to file fail"};
    const auto original = entryText(*entry, "originalPath");
    const auto stored = entryText(*entry, "encryptPath");
    if (newFile.showOrHide) {
        if (SealedFiles::isSealed(original)) return {false, alreadyEncrypted};
        if (const auto problem = checkCandidate(original); !problem.empty()) return {false, "encrypt file fail"};
        if (newFile.kind == HideKind::Encrypt)
            return vault::encryptInPlace(oldDictionary, original, false, setEntry(newFile.kind, newFile.finder, true));
        const auto target = FileManager::fileExists(stored) ? freeStoredCopyPath() : stored;
        return vault::hideIntoVault(oldDictionary, original, target,
                                    setEntry(newFile.kind, newFile.finder, true, target));
    }
    if (newFile.kind == HideKind::Encrypt)
        return vault::decryptInPlace(oldDictionary, original, setEntry(newFile.kind, newFile.finder, false));
    return vault::showFromVault(oldDictionary, stored, original, setEntry(newFile.kind, newFile.finder, false));
}

HideResult HideService::updateFileOnPlist(PlistValue& oldDictionary, const HideInfo& newFile) {
    auto* entry = list::entry(oldDictionary, newFile.kind, newFile.finder);
    if (!entry) return {false, "write to file fail"};
    (*entry)["isShow"] = newFile.showOrHide;
    return saveList(oldDictionary);
}

HideResult HideService::deleteFilesOnPlist(PlistValue& oldDictionary, const std::vector<HideInfoRef>& hideInfos) {
    if (!hasPassword()) return {false, "No passcode is set."};
    if (!oldDictionary.asDictionary()) return {false, "get encrypt file fail"};
    const Step step;
    if (!step.held()) return step.refusal();
    HideResult result{true, ""};
    std::size_t unreset = 0;  // files that stay protected, listed
    bool full = false;
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        // The files come back in batches, each saved as it goes; the keys are closed up once the kind is done.
        std::vector<vault::Showing> files;
        for (const auto& info : hideInfos) {
            const auto* entry = info && info->kind == kind ? list::entry(oldDictionary, kind, info->finder) : nullptr;
            if (!entry) continue;
            const auto original = entryText(*entry, "originalPath");
            const auto stored = kind == HideKind::Encrypt ? original : entryText(*entry, "encryptPath");
            // A shown file is already clear where it lies: an in-place entry goes, saved with the
            // renumbering; a hidden one's has no stored copy to give back, and stays.
            if (!entryIsShow(*entry)) {
                if (kind == HideKind::Encrypt) list::collection(oldDictionary, kind).erase(std::to_string(info->finder));
                continue;
            }
            files.push_back({stored, original, eraseEntry(kind, info->finder, kind == HideKind::Encrypt ? "" : stored)});
        }
        vault::showAll(oldDictionary, files);
        for (const auto& file : files) {
            unreset += file.result.ok ? 0 : 1;
            full = full || file.result.message == vault::noRoom.message;
        }
        // Every step has settled its files by now (or undone them): what is left is to close up the
        // keys. Without room for that, the list stays as the steps saved it, and so does the one held.
        const PlistValue settled = oldDictionary;
        list::clearAllUnfinished(oldDictionary);
        list::renumber(oldDictionary, kind);
        if (const auto saved = saveList(oldDictionary); !saved.ok) {
            oldDictionary = settled;
            if (saved.message != vault::noRoom.message) {
                result.ok = false;
                result.message += rawValue(kind) + " Fail!";
            }
        }
    }
    if (vault::folderWasReplaced()) return vault::folderReplaced;
    if (unreset > 0)
        return {false, full ? resetWithoutRoom : "%@ file(s) could not be reset and stay listed.", false,
                std::to_string(unreset)};
    return result;
}

HideResult HideService::deleteFileOnPlist(PlistValue& oldDictionary, const HideInfo& deleteFile, HideKind kind) {
    if (!oldDictionary.asDictionary()) return {false, "write to file fail"};
    list::collection(oldDictionary, kind).erase(std::to_string(deleteFile.finder));
    list::renumber(oldDictionary, kind);
    return saveList(oldDictionary);
}

std::string HideService::freeStoredCopyPath() {
    static std::random_device device;
    for (;;) {
        const auto path = vaultFolder() + "/" + std::to_string(device() % 10000000 + 1);
        if (!FileManager::fileExists(vault::reached(path))) return path;
    }
}

std::string HideService::freeRestorePath(const std::string& originalPath) {
    const auto folder = platform::path::folderOf(originalPath);
    const auto name = platform::path::lastComponent(originalPath);
    const auto extension = platform::path::extension(name);
    const auto base = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
    for (int i = 0;; ++i) {
        const auto path = platform::path::join(folder, base + " " + std::to_string(i) + "." + extension);
        if (!FileManager::fileExists(path)) return path;
    }
}

}  // namespace sweepora
