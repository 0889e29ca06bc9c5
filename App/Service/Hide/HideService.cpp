#include "App/Service/Hide/HideService.h"

#include "App/Service/Hide/VaultKeys.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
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

std::string bundleIdentifier() {
    const auto identifier = platform::Bundle::mainBundle()->bundleIdentifier();
    return identifier && !identifier->empty() ? *identifier : std::string("com.velmora.Sweepora");
}

std::string backupTempPath() { return HideService::hideBackupPath() + ".tmp"; }

// The newest generation each vault's list (known by its salt) has reached, kept in the settings
// rather than in the vault folder, so that an old copy of the folder put back is noticed.
constexpr const char* generationsKey = "HideListGenerations";

std::string saltKey(const platform::Salt& salt) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const auto byte : salt) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::uint64_t newestGeneration(const platform::Salt& salt) {
    const auto stored = platform::UserDefaults(bundleIdentifier()).object(generationsKey);
    const auto* known = stored ? stored->find(saltKey(salt)) : nullptr;
    return known ? static_cast<std::uint64_t>(known->asInteger().value_or(0)) : 0;
}

void recordGeneration(const platform::Salt& salt, std::uint64_t generation) {
    if (generation <= newestGeneration(salt)) return;
    platform::UserDefaults defaults(bundleIdentifier());
    auto stored = defaults.object(generationsKey).value_or(platform::PlistValue::Dictionary{});
    if (!stored.asDictionary()) stored = platform::PlistValue::Dictionary{};
    (*stored.asDictionary())[saltKey(salt)] = static_cast<std::int64_t>(generation);
    if (!defaults.set(generationsKey, std::move(stored)))
        platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list's generation could not be kept");
}

// Whether the list file did not open at the last opening, so that the backup was used.
bool& listFileDamaged() {
    static bool damaged = false;
    return damaged;
}

// Makes the backup a hard link of the list file as it stands, or, given `bytes`, a file of its own.
void keepBackup(const std::string* bytes = nullptr) {
    const auto backupTemp = backupTempPath();
    const bool kept = !SealedFiles::removeFile(backupTemp) &&
                      !(bytes ? SealedFiles::writeNew(backupTemp, *bytes)
                              : SealedFiles::hardLink(HideService::hidePath(), backupTemp)) &&
                      !SealedFiles::renameReplacing(backupTemp, HideService::hideBackupPath());
    if (!kept)
        platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list's backup could not be kept");
}

// Puts the sealed list in place: the new list is written and synced under the temporary name, the
// current one becomes the backup (a hard link, so the list file never goes missing), then the
// temporary file is renamed over the list and the folder synced. A damaged list file is no backup:
// the new list then becomes the backup as well, in a file of its own.
HideResult writeList(const std::string& sealed) {
    const auto temp = HideService::hideTempPath();
    if (SealedFiles::removeFile(temp)) return {false, "Create Application Support Dictonary Fail"};
    if (sealed.empty() || SealedFiles::writeNew(temp, sealed)) return {false, "Create Encrypt File fail"};
    const auto list = HideService::hidePath();
    const bool damaged = listFileDamaged();
    if (FileManager::fileExists(list) && !damaged) keepBackup();
    if (SealedFiles::renameReplacing(temp, list)) {
        (void)SealedFiles::removeFile(temp);
        return {false, "replace encrypt file fail"};
    }
    if (damaged) keepBackup(&sealed);
    (void)SealedFiles::syncFolder(HideService::vaultFolder());
    listFileDamaged() = false;
    return {true, ""};
}

HideResult sealAndWriteList(std::string_view clear, const platform::SealKey& key) {
    platform::SealMetadata metadata;
    metadata.kind = platform::SealKind::list;
    metadata.generation = newestGeneration(key.salt()) + 1;
    auto result = writeList(platform::Sealing::sealBytes(clear, key, metadata));
    if (result.ok) recordGeneration(key.salt(), metadata.generation);
    return result;
}

const char* fellBackNotice =
    "The hide list was damaged, so the copy from before its last change was opened. A file encrypted since "
    "then is taken back into the list when you add it again.";
const char* rolledBackMessage =
    "The hide list is older than the newest one this vault has had: an old copy may have been put in its "
    "place. It was not opened.";

// The clear list from the list file, or from the backup when the list file does not open. A list
// older than the newest this vault has had is refused; the backup may be one save behind.
struct OpenedList {
    bool anyRead = false;
    bool rolledBack = false;
    bool fellBack = false;
    std::optional<std::string> clear;
};

const char* noPasscode = "No passcode is set.";

OpenedList openList() {
    OpenedList opened;
    const auto* key = vault::keyForFile(HideService::hidePath());
    if (!key) key = vault::keyForFile(HideService::hideBackupPath());
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()}) {
        const auto bytes = FileManager::contentsOfFile(path);
        if (!bytes) continue;
        opened.anyRead = true;
        const auto header = platform::Sealing::readHeader(*bytes);
        if (!key || !header || !vault::keyFor(*header)) continue;
        platform::SealMetadata metadata;
        auto clear = platform::Sealing::openBytes(*bytes, *key, platform::SealKind::list, &metadata);
        if (!clear) continue;
        const bool backup = path != HideService::hidePath();
        const auto newest = newestGeneration(key->salt());
        if (metadata.generation + (backup ? 1 : 0) < newest) {
            platform::Sealing::wipe(*clear);
            opened.rolledBack = true;
            return opened;
        }
        vault::keyOpenedList();
        recordGeneration(key->salt(), metadata.generation);
        opened.fellBack = backup;
        listFileDamaged() = backup;
        if (backup)
            platform::SystemLog::write(platform::SystemLog::Level::error,
                                       "The hide list did not open; its backup was used");
        opened.clear = std::move(clear);
        return opened;
    }
    return opened;
}

}  // namespace

std::string HideService::vaultFolder() { return platform::Locations::applicationSupport() + "/" + bundleIdentifier(); }
std::string HideService::hidePath() { return vaultFolder() + "/hide"; }
std::string HideService::hideTempPath() { return vaultFolder() + "/tempHide.plist"; }
std::string HideService::hideBackupPath() { return vaultFolder() + "/hide.previous"; }
std::string HideService::previewFolder() { return vaultFolder() + "/Preview"; }

void HideService::setPassword(std::string_view passcode) { vault::unlock(passcode); }
void HideService::clearPassword() { vault::forget(); }
bool HideService::hasPassword() { return vault::unlocked(); }
platform::KeyCost HideService::keyCost() { return newListCost(); }
void HideService::setKeyCost(const platform::KeyCost& cost) {
    platform::Sealing::acceptCost(cost);
    newListCost() = cost;
}

bool HideService::hadHidePlist() { return FileManager::fileExists(hidePath()); }

HideResult HideService::createHidePlist() {
    if (!hasPassword()) return {false, noPasscode};
    const auto templatePath = platform::Bundle::mainBundle()->pathForResource("Hide", "plist");
    const auto templateBytes = templatePath ? FileManager::contentsOfFile(*templatePath) : std::nullopt;
    const auto parsed = templateBytes ? platform::PropertyList::fromBytes(*templateBytes) : std::nullopt;
    if (!parsed || !parsed->asDictionary()) return {false, "App no hide plist file"};

    const auto support = platform::Locations::applicationSupport();
    if (!FileManager::isDirectory(support) && FileManager::createDirectory(support, true, 0700))
        return {false, "Create Application Support Dictonary Fail"};
    if (SealedFiles::makePrivateFolder(vaultFolder()) || hadHidePlist())
        return {false, "Create Application Support Dictonary Fail"};

    // The key was made for a new salt when the passcode was set without a list.
    if (!vault::unlocked()) return {false, "Create Encrypt File fail"};
    vault::keyOpenedList();
    const auto* key = vault::listKey();
    auto result = sealAndWriteList(*templateBytes, *key);
    if (!result.ok) {
        (void)SealedFiles::removeFile(hideTempPath());
        (void)SealedFiles::removeFile(hidePath());
    }
    return result;
}

HideResult HideService::encryptPlist(std::string_view bytes) {
    if (!hasPassword()) return {false, noPasscode};
    const auto* key = vault::listKey();
    if (!key) return {false, "Create Encrypt File fail"};
    return sealAndWriteList(bytes, *key);
}

HideService::Decrypted HideService::decryptPlist() {
    if (!hasPassword()) return {false, std::nullopt, noPasscode, ""};
    auto opened = openList();
    if (!opened.anyRead) return {false, std::nullopt, "get encrypt file fail", ""};
    if (opened.rolledBack) return {false, std::nullopt, rolledBackMessage, ""};
    if (!opened.clear) return {false, std::nullopt, "decrypt file fail", ""};
    auto parsed = platform::PropertyList::fromBytes(*opened.clear);
    platform::Sealing::wipe(*opened.clear);
    const std::string notice = opened.fellBack ? fellBackNotice : "";
    if (!parsed || !parsed->asDictionary()) return {true, std::nullopt, "", notice};
    return {true, std::move(parsed), "", notice};
}

HideResult HideService::checkPassword() {
    if (!hasPassword()) return {false, noPasscode};
    auto opened = openList();
    if (!opened.anyRead) return {false, "file not exit"};
    // The passcode is right: the hide screen tells why the list does not open.
    if (opened.rolledBack) return {true, ""};
    if (!opened.clear) return {false, "decrypt file fail"};
    platform::Sealing::wipe(*opened.clear);
    return {true, ""};
}

HideResult HideService::saveList(const platform::PlistValue& dictionary) {
    auto bytes = platform::PropertyList::toBytes(dictionary, platform::PlistFormat::XML);
    auto result = encryptPlist(bytes);
    platform::Sealing::wipe(bytes);
    return result;
}

}  // namespace sweepora
