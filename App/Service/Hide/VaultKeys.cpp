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
// salt and cost, so a wrong passcode costs one derivation per distinct salt and cost.
class Candidates {
public:
    explicit Candidates(const platform::SecretText& passcode) : passcode_(passcode) {}

    // Whether the key for the header of `path` opens it as `kind`; it is then the one chosen.
    bool opens(const std::string& path, SealKind kind) {
        const auto header = SealedFiles::header(path);
        if (!header) return false;
        const auto found = tried(header->salt, header->cost);
        return found->key && SealedFiles::metadata(path, *found->key, kind) && choose(found);
    }
    // Whether the list at `path` opens once its salt is put back to `salt` (a damaged salt byte).
    bool opensWithSalt(const std::string& path, const platform::Salt& salt) {
        const auto bytes = platform::FileManager::contentsOfFile(path);
        const auto header = bytes ? platform::Sealing::readHeader(*bytes) : std::nullopt;
        if (!header || header->salt == salt || !platform::Sealing::costAccepted(header->cost)) return false;
        const auto found = tried(salt, header->cost);
        auto clear = found->key ? platform::Sealing::openBytes(platform::Sealing::withSalt(*bytes, salt), *found->key,
                                                               SealKind::list)
                                : std::nullopt;
        if (!clear) return false;
        platform::Sealing::wipe(*clear);
        return choose(found);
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
        platform::Salt salt;
        platform::KeyCost cost;
        std::unique_ptr<platform::SealKey> key;
    };
    std::vector<Tried>::iterator tried(const platform::Salt& salt, const platform::KeyCost& cost) {
        const auto found =
            std::find_if(tried_.begin(), tried_.end(), [&](const Tried& t) { return t.salt == salt && t.cost == cost; });
        if (found != tried_.end()) return found;
        tried_.push_back({salt, cost, platform::SealKey::derive(passcode_, salt, cost)});
        return tried_.end() - 1;
    }
    bool choose(std::vector<Tried>::iterator found) {
        chosen_ = std::move(found->key);
        tried_.erase(found);
        return true;
    }
    const platform::SecretText& passcode_;
    std::vector<Tried> tried_;
    std::unique_ptr<platform::SealKey> chosen_;
};

// The stored copies by the salt and cost they were sealed with: first the salts the settings
// remember (the highest generation first), then the most copies, so that a copy of another vault
// put in the folder does not choose the key.
std::vector<std::vector<std::string>> copiesBySalt() {
    struct Group {
        platform::Salt salt;
        platform::KeyCost cost;
        std::vector<std::string> paths;
    };
    std::vector<Group> groups;
    for (const auto& path : storedCopies()) {
        const auto header = SealedFiles::header(path);
        if (!header) continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return g.salt == header->salt && g.cost == header->cost; });
        if (group == groups.end()) group = groups.insert(groups.end(), {header->salt, header->cost, {}});
        group->paths.push_back(path);
    }
    const auto remembered = rememberedSalts();
    const auto rank = [&](const Group& group) {
        return std::find(remembered.begin(), remembered.end(), group.salt) - remembered.begin();
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.paths.size() > b.paths.size();
    });
    std::vector<std::vector<std::string>> ordered;
    for (auto& group : groups) ordered.push_back(std::move(group.paths));
    return ordered;
}

std::unique_ptr<platform::SealKey> findKey(const platform::SecretText& text, bool& proven) {
    Candidates candidates(text);
    proven = true;
    const auto lists = {HideService::hidePath(), HideService::hideBackupPath()};
    for (const auto& path : lists)
        if (candidates.opens(path, SealKind::list)) return candidates.chosen();
    for (const auto& group : copiesBySalt())
        for (const auto& path : group)
            if (candidates.opens(path, SealKind::file)) return candidates.chosen();
    const auto remembered = rememberedSalts();
    for (const auto& salt : remembered)
        for (const auto& path : lists)
            if (candidates.opensWithSalt(path, salt)) return candidates.chosen();
    proven = false;
    if (auto key = candidates.first()) return key;
    // No header to go by: the salt this vault's lists had (a file encrypted in place under it opens
    // again), else a new one.
    return platform::SealKey::derive(text, remembered.empty() ? platform::Sealing::newSalt() : remembered.front(),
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

const platform::SealKey* heldKey() { return held().key.get(); }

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
