#include "App/Service/Hide/HideService.h"

#include "App/Service/Hide/VaultKeys.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/SealedFiles.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::SealedFiles;

platform::KeyCost& newListCost() {
    // Argon2id at three passes over 64 MiB: about a fifth of a second here (bench/hide).
    static platform::KeyCost cost{3, 64ull << 20};
    return cost;
}

std::string bundleIdentifier() {
    const auto identifier = platform::Bundle::mainBundle()->bundleIdentifier();
    return identifier && !identifier->empty() ? *identifier : std::string("com.velmora.Sweepora");
}

std::string backupTempPath() { return HideService::hideBackupPath() + ".tmp"; }

// Puts the sealed list in place: the new list is written and synced under the temporary name, the
// current one becomes the backup (a hard link, so the list file never goes missing), then the
// temporary file is renamed over the list and the folder synced.
HideResult writeList(const std::string& sealed) {
    const auto temp = HideService::hideTempPath();
    if (SealedFiles::removeFile(temp)) return {false, "Create Application Support Dictonary Fail"};
    if (SealedFiles::writeNew(temp, sealed)) return {false, "Create Encrypt File fail"};
    const auto list = HideService::hidePath();
    if (FileManager::fileExists(list)) {
        const auto backupTemp = backupTempPath();
        const bool kept = !SealedFiles::removeFile(backupTemp) && !SealedFiles::hardLink(list, backupTemp) &&
                          !SealedFiles::renameReplacing(backupTemp, HideService::hideBackupPath());
        if (!kept) platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list's backup could not be kept");
    }
    if (SealedFiles::renameReplacing(temp, list)) {
        (void)SealedFiles::removeFile(temp);
        return {false, "replace encrypt file fail"};
    }
    (void)SealedFiles::syncFolder(HideService::vaultFolder());
    return {true, ""};
}

// The clear list from the list file, or from the backup when the list file does not open.
struct OpenedList {
    bool anyRead = false;
    std::optional<std::string> clear;
};

OpenedList openList() {
    OpenedList opened;
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()}) {
        const auto bytes = FileManager::contentsOfFile(path);
        if (!bytes) continue;
        opened.anyRead = true;
        const auto header = platform::Sealing::readHeader(*bytes);
        const auto* key = header ? vault::keyFor(*header) : nullptr;
        if (!key) continue;
        if ((opened.clear = platform::Sealing::openBytes(*bytes, *key))) {
            vault::keyOpenedList(key);
            if (path != HideService::hidePath())
                platform::SystemLog::write(platform::SystemLog::Level::error, "The hide list did not open; its backup was used");
            return opened;
        }
    }
    return opened;
}

const char* noPasscode = "No passcode is set.";

}  // namespace

std::string HideService::vaultFolder() { return platform::Locations::applicationSupport() + "/" + bundleIdentifier(); }
std::string HideService::hidePath() { return vaultFolder() + "/hide"; }
std::string HideService::hideTempPath() { return vaultFolder() + "/tempHide.plist"; }
std::string HideService::hideBackupPath() { return vaultFolder() + "/hide.previous"; }
std::string HideService::previewFolder() { return vaultFolder() + "/Preview"; }

void HideService::setPassword(std::string_view passcode) { vault::setPasscode(passcode); }
void HideService::clearPassword() { vault::forgetPasscode(); }
bool HideService::hasPassword() { return !vault::passcode().empty(); }
platform::KeyCost HideService::keyCost() { return newListCost(); }
void HideService::setKeyCost(const platform::KeyCost& cost) { newListCost() = cost; }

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

    const auto* key = vault::keyFor({keyCost(), platform::Sealing::newSalt()});
    if (!key) return {false, "Create Encrypt File fail"};
    vault::keyOpenedList(key);
    auto result = writeList(platform::Sealing::sealBytes(*templateBytes, *key));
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
    return writeList(platform::Sealing::sealBytes(bytes, *key));
}

HideService::Decrypted HideService::decryptPlist() {
    if (!hasPassword()) return {false, std::nullopt, noPasscode};
    auto opened = openList();
    if (!opened.anyRead) return {false, std::nullopt, "get encrypt file fail"};
    if (!opened.clear) return {false, std::nullopt, "decrypt file fail"};
    auto parsed = platform::PropertyList::fromBytes(*opened.clear);
    platform::Sealing::wipe(*opened.clear);
    if (!parsed || !parsed->asDictionary()) return {true, std::nullopt, ""};
    return {true, std::move(parsed), ""};
}

HideResult HideService::checkPassword() {
    if (!hasPassword()) return {false, noPasscode};
    auto opened = openList();
    if (!opened.anyRead) return {false, "file not exit"};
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
