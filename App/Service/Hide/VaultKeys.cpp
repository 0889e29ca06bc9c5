#include "App/Service/Hide/VaultKeys.h"

#include <memory>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {
namespace {

platform::SecretText& storedPasscode() {
    static platform::SecretText text;
    return text;
}

std::unique_ptr<platform::SealKey>& cachedKey() {
    static std::unique_ptr<platform::SealKey> key;
    return key;
}

// Whether the cached key has opened the list: only such a key may write one.
bool& cachedKeyOpenedList() {
    static bool opened = false;
    return opened;
}

}  // namespace

const platform::SecretText& passcode() { return storedPasscode(); }

void setPasscode(std::string_view text) {
    forgetPasscode();
    storedPasscode() = platform::SecretText(text);
}

void forgetPasscode() {
    storedPasscode().clear();
    cachedKey().reset();
    cachedKeyOpenedList() = false;
}

const platform::SealKey* keyFor(const platform::SealHeader& header) {
    if (passcode().empty()) return nullptr;
    auto& key = cachedKey();
    if (key && key->salt() == header.salt && key->cost() == header.cost) return key.get();
    key = platform::SealKey::derive(passcode(), header.salt, header.cost);
    cachedKeyOpenedList() = false;
    return key.get();
}

const platform::SealKey* keyForFile(const std::string& path) {
    const auto header = platform::SealedFiles::header(path);
    return header ? keyFor(*header) : nullptr;
}

void keyOpenedList(const platform::SealKey* key) {
    if (key && key == cachedKey().get()) cachedKeyOpenedList() = true;
}

const platform::SealKey* listKey() {
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()}) {
        const auto* key = keyForFile(path);
        if (!key) continue;
        if (cachedKeyOpenedList()) return key;
        // A key made from a wrong passcode must never write: it has to open the list first.
        const auto bytes = platform::FileManager::contentsOfFile(path);
        if (auto clear = bytes ? platform::Sealing::openBytes(*bytes, *key) : std::nullopt) {
            platform::Sealing::wipe(*clear);
            keyOpenedList(key);
            return key;
        }
    }
    return nullptr;
}

}  // namespace sweepora::vault
