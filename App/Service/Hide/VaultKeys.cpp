#include "App/Service/Hide/VaultKeys.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/ListGenerations.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {
namespace {

using platform::SealedFiles;
using platform::SealKind;

struct Held {
    std::unique_ptr<platform::SealKey> key;
    bool openedList = false;  // a key made from a wrong passcode must never write
    bool proven = false;
};

Held& held() {
    static Held state;
    return state;
}

bool isStoredCopyName(const std::string& name) {
    return !name.empty() && name.size() <= 8 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keys made for the headers met while looking for the one the passcode opens; one derivation a
// header, so a wrong passcode costs one derivation per distinct salt and cost.
class Candidates {
public:
    explicit Candidates(const platform::SecretText& passcode) : passcode_(passcode) {}

    // Whether the key for the header of `path` opens it as `kind`; it is then the one chosen.
    bool opens(const std::string& path, SealKind kind) {
        const auto header = SealedFiles::header(path);
        if (!header) return false;
        auto found = std::find_if(tried_.begin(), tried_.end(), [&](const Tried& t) {
            return t.header.salt == header->salt && t.header.cost == header->cost;
        });
        if (found == tried_.end()) {
            tried_.push_back({*header, platform::SealKey::derive(passcode_, header->salt, header->cost)});
            found = tried_.end() - 1;
        }
        if (!found->key || !SealedFiles::metadata(path, *found->key, kind)) return false;
        chosen_ = std::move(found->key);
        tried_.erase(found);
        return true;
    }
    std::unique_ptr<platform::SealKey> chosen() { return std::move(chosen_); }
    // The first key made, when none opened anything (a wrong passcode: it opens nothing later either).
    std::unique_ptr<platform::SealKey> first() {
        for (auto& t : tried_)
            if (t.key) return std::move(t.key);
        return nullptr;
    }

private:
    struct Tried {
        platform::SealHeader header;
        std::unique_ptr<platform::SealKey> key;
    };
    const platform::SecretText& passcode_;
    std::vector<Tried> tried_;
    std::unique_ptr<platform::SealKey> chosen_;
};

std::unique_ptr<platform::SealKey> findKey(const platform::SecretText& text, bool& proven) {
    Candidates candidates(text);
    proven = true;
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()})
        if (candidates.opens(path, SealKind::list)) return candidates.chosen();
    for (const auto& path : storedCopies())
        if (candidates.opens(path, SealKind::file)) return candidates.chosen();
    proven = false;
    if (auto key = candidates.first()) return key;
    // No header to go by: the salt this vault's lists had (a file encrypted in place under it opens
    // again), else a new one.
    return platform::SealKey::derive(text, rememberedSalt().value_or(platform::Sealing::newSalt()),
                                     HideService::keyCost());
}

}  // namespace

std::vector<std::string> storedCopies() {
    std::vector<std::string> paths;
    const auto folder = HideService::vaultFolder();
    for (const auto& name : platform::FileManager::contentsOfDirectory(folder))
        if (isStoredCopyName(name)) paths.push_back(folder + "/" + name);
    return paths;
}

void unlock(std::string_view passcode) {
    forget();
    if (passcode.empty()) return;
    const platform::SecretText text(passcode);
    bool proven = false;
    held().key = findKey(text, proven);
    held().proven = held().key && proven;
}

void forget() { held() = Held{}; }

bool unlocked() { return held().key != nullptr; }

bool proven() { return held().proven; }

bool exists() {
    if (platform::FileManager::fileExists(HideService::hidePath()) ||
        platform::FileManager::fileExists(HideService::hideBackupPath()))
        return true;
    const auto copies = storedCopies();
    return std::any_of(copies.begin(), copies.end(), [](const std::string& path) { return SealedFiles::isSealed(path); });
}

const platform::SealKey* keyFor(const platform::SealHeader& header) {
    const auto& key = held().key;
    return key && key->salt() == header.salt && key->cost() == header.cost ? key.get() : nullptr;
}

const platform::SealKey* keyForFile(const std::string& path) {
    const auto header = SealedFiles::header(path);
    return header ? keyFor(*header) : nullptr;
}

const platform::SealKey* listKey() {
    if (held().key && !held().openedList) (void)HideService::checkPassword();
    return held().openedList ? held().key.get() : nullptr;
}

void keyOpenedList() {
    if (held().key) held().openedList = held().proven = true;
}

}  // namespace sweepora::vault
