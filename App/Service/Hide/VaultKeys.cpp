#include "App/Service/Hide/VaultKeys.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/ListGenerations.h"
#include "App/Service/Hide/VaultSteps.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora::vault {
namespace {

using platform::SealedFiles;
using platform::SealKind;

struct Held {
    std::unique_ptr<platform::SealKey> key;
    // Keys the same passcode makes for stored copies of other salts that it opens: those copies are
    // the user's too, and open with them (only `key` ever writes).
    std::vector<std::unique_ptr<platform::SealKey>> others;
    bool openedList = false;  // a key made from a wrong passcode must never write
    bool proven = false;
    // The passcode, while `key` was made with no sealed file to go by (a new vault) and has made no
    // list: another process opening the vault for the first time at once may make the list first,
    // whose salt the key then takes.
    platform::SecretText awaiting;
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
    // The metadata of the stored copy `path` when the key for its header opens it.
    std::optional<platform::SealMetadata> opened(const std::string& path) {
        const auto header = SealedFiles::header(path);
        if (!header) return std::nullopt;
        const auto found = tried(header->salt, header->cost);
        return found->key ? SealedFiles::metadata(path, *found->key, SealKind::file) : std::nullopt;
    }
    bool choose(const platform::Salt& salt, const platform::KeyCost& cost) { return choose(tried(salt, cost)); }
    // The keys made that opened a stored copy, besides the chosen one.
    std::vector<std::unique_ptr<platform::SealKey>> opening() {
        std::vector<std::unique_ptr<platform::SealKey>> keys;
        for (auto& t : tried_)
            if (t.key && t.opened) keys.push_back(std::move(t.key));
        return keys;
    }
    void markOpened(const platform::Salt& salt, const platform::KeyCost& cost) { tried(salt, cost)->opened = true; }
    // Whether the list at `path` opens once its salt is put back to `salt` (a damaged salt byte); its
    // key is then the one chosen, unless only `asked`.
    bool opensWithSalt(const std::string& path, const platform::Salt& salt, bool asked = false) {
        const auto bytes = platform::FileManager::contentsOfFile(path);
        const auto header = bytes ? platform::Sealing::readHeader(*bytes) : std::nullopt;
        if (!header || header->salt == salt || !platform::Sealing::costAccepted(header->cost)) return false;
        const auto found = tried(salt, header->cost);
        auto clear = found->key ? platform::Sealing::openBytes(platform::Sealing::withSalt(*bytes, salt), *found->key,
                                                               SealKind::list)
                                : std::nullopt;
        if (!clear) return false;
        platform::Sealing::wipe(*clear);
        return asked || choose(found);
    }
    std::unique_ptr<platform::SealKey> chosen() { return std::move(chosen_); }
    bool isChosen(const platform::Salt& salt, const platform::KeyCost& cost) const {
        return chosen_ && chosen_->salt() == salt && chosen_->cost() == cost;
    }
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
        bool opened = false;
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

// The stored copies by the salt and cost they were sealed with.
struct CopyGroup {
    platform::Salt salt;
    platform::KeyCost cost;
    std::vector<std::string> paths;
};

std::vector<CopyGroup> copiesBySalt() {
    std::vector<CopyGroup> groups;
    for (const auto& path : storedCopies()) {
        const auto header = SealedFiles::header(path);
        if (!header) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const CopyGroup& g) {
            return g.salt == header->salt && g.cost == header->cost;
        });
        if (group == groups.end()) group = groups.insert(groups.end(), {header->salt, header->cost, {}});
        group->paths.push_back(path);
    }
    return groups;
}

// How much of this vault a group of copies that open with the passcode looks: a salt the settings
// remember, a damaged list that opens once its salt is put back to the group's, how many of the paths
// sealed in them lie in folders that stand here, how many copies. Copies of another vault (another
// account, another computer) put in the folder name places this disk does not have.
struct Likeness {
    std::ptrdiff_t remembered;  // its place among the remembered salts (lower first), their number if none
    bool listed = false;
    std::size_t known = 0;
    std::size_t copies = 0;
    bool operator>(const Likeness& other) const {
        if (remembered != other.remembered) return remembered < other.remembered;
        if (listed != other.listed) return listed;
        if (known != other.known) return known > other.known;
        return copies > other.copies;
    }
};

bool folderStands(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash != std::string::npos && platform::FileManager::isDirectory(slash == 0 ? "/" : path.substr(0, slash));
}

std::unique_ptr<platform::SealKey> findKey(const platform::SecretText& text, bool& proven, bool& fresh,
                                           std::vector<std::unique_ptr<platform::SealKey>>& others) {
    Candidates candidates(text);
    proven = true;
    const auto lists = {HideService::hidePath(), HideService::hideBackupPath()};
    bool listOpened = false;
    for (const auto& path : lists)
        if (!listOpened) listOpened = candidates.opens(path, SealKind::list);
    // Every salt whose stored copies open gets its key, a list opening or not: copies listed under
    // another salt at an earlier opening open in every later one too.
    const auto remembered = rememberedSalts();
    std::optional<std::pair<Likeness, const CopyGroup*>> best;
    const auto groups = copiesBySalt();
    for (const auto& group : groups) {
        if (candidates.isChosen(group.salt, group.cost)) continue;
        Likeness likeness{std::find(remembered.begin(), remembered.end(), group.salt) - remembered.begin()};
        for (const auto& path : group.paths)
            if (const auto metadata = candidates.opened(path)) {
                ++likeness.copies;
                likeness.known += folderStands(metadata->originalPath) ? 1 : 0;
                if (listOpened) break;  // its key is all that is wanted
            }
        if (likeness.copies == 0) continue;
        candidates.markOpened(group.salt, group.cost);
        if (listOpened) continue;
        for (const auto& path : lists) likeness.listed = likeness.listed || candidates.opensWithSalt(path, group.salt, true);
        if (!best || likeness > best->first) best = {likeness, &group};
    }
    const bool chosen = listOpened || (best && candidates.choose(best->second->salt, best->second->cost)) ||
                        std::any_of(remembered.begin(), remembered.end(), [&](const platform::Salt& salt) {
                            return std::any_of(lists.begin(), lists.end(), [&](const std::string& path) {
                                return candidates.opensWithSalt(path, salt);
                            });
                        });
    if (chosen) {
        others = candidates.opening();
        return candidates.chosen();
    }
    proven = false;
    if (auto key = candidates.first()) return key;
    fresh = true;
    // No header to go by: the salt this vault's lists had (a file encrypted in place under it opens
    // again), else a new one.
    return platform::SealKey::derive(text, remembered.empty() ? platform::Sealing::newSalt() : remembered.front(),
                                     HideService::keyCost());
}

}  // namespace

std::vector<std::string> storedCopies() {
    std::vector<std::string> paths;
    const auto folder = HideService::vaultFolder();
    for (const auto& name : platform::FileManager::contentsOfDirectory(reached(folder)))
        if (isStoredCopyName(name)) paths.push_back(folder + "/" + name);
    return paths;
}

void unlock(std::string_view passcode) {
    forget();
    if (passcode.empty()) return;
    const platform::SecretText text(passcode);
    bool proven = false, fresh = false;
    held().key = findKey(text, proven, fresh, held().others);
    held().proven = held().key && proven;
    if (fresh) held().awaiting = text;
}

void catchUp() {
    if (held().awaiting.empty() || !exists()) return;
    const auto text = held().awaiting;
    unlock(text.view());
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
    const auto fits = [&](const std::unique_ptr<platform::SealKey>& key) {
        return key && key->salt() == header.salt && key->cost() == header.cost;
    };
    if (fits(held().key)) return held().key.get();
    const auto other = std::find_if(held().others.begin(), held().others.end(), fits);
    return other == held().others.end() ? nullptr : other->get();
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
    if (!held().key) return;
    held().openedList = held().proven = true;
    held().awaiting.clear();
}

}  // namespace sweepora::vault
