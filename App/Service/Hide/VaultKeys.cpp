#include "App/Service/Hide/VaultKeys.h"

#include <memory>

#include "App/Service/Hide/HideService.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {
namespace {

struct Held {
    std::unique_ptr<platform::SealKey> key;
    bool openedList = false;  // a key made from a wrong passcode must never write
};

Held& held() {
    static Held state;
    return state;
}

// The salt and cost of the list, else of its backup; a new salt when neither has a header.
platform::SealHeader listHeader() {
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()})
        if (const auto header = platform::SealedFiles::header(path)) return *header;
    platform::SealHeader fresh;
    fresh.cost = HideService::keyCost();
    fresh.salt = platform::Sealing::newSalt();
    return fresh;
}

}  // namespace

void unlock(std::string_view passcode) {
    forget();
    if (passcode.empty()) return;
    const auto header = listHeader();
    const platform::SecretText text(passcode);
    held().key = platform::SealKey::derive(text, header.salt, header.cost);
}

void forget() { held() = Held{}; }

bool unlocked() { return held().key != nullptr; }

const platform::SealKey* keyFor(const platform::SealHeader& header) {
    const auto& key = held().key;
    return key && key->salt() == header.salt && key->cost() == header.cost ? key.get() : nullptr;
}

const platform::SealKey* keyForFile(const std::string& path) {
    const auto header = platform::SealedFiles::header(path);
    return header ? keyFor(*header) : nullptr;
}

const platform::SealKey* listKey() {
    if (held().key && !held().openedList) (void)HideService::checkPassword();
    return held().openedList ? held().key.get() : nullptr;
}

void keyOpenedList() {
    if (held().key) held().openedList = true;
}

}  // namespace sweepora::vault
