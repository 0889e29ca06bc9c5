#include "App/Service/Hide/HideService.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "App/Model/AppModuleService.h"
#include "App/Service/Hide/ListEntries.h"
#include "App/Service/Hide/ListGenerations.h"
#include "App/Service/Hide/VaultKeys.h"
#include "App/Service/Hide/VaultSteps.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::PlistValue;
using platform::SealedFiles;

std::string text(const PlistValue& entry, const char* key) {
    const auto* value = entry.find(key);
    return value ? value->asString().value_or("") : "";
}

bool hidden(const PlistValue& entry) {
    const auto* value = entry.find("isShow");
    return value ? value->asBool().value_or(true) : true;
}

// The check reads the vault through the folder its step holds, as the steps change it: the name
// away for a moment must not make a stored copy look gone.
std::optional<platform::FileIdentity> identified(const std::string& path) {
    return SealedFiles::identify(vault::reached(path));
}
bool sealedFile(const std::string& path) { return SealedFiles::isSealed(vault::reached(path)); }
const platform::SealKey* keyOf(const std::string& path) { return vault::keyForFile(vault::reached(path)); }
std::optional<platform::SealMetadata> metadataOf(const std::string& path, const platform::SealKey& key) {
    return SealedFiles::metadata(vault::reached(path), key);
}

bool isClear(const std::string& path) { return identified(path) && !sealedFile(path); }

bool sameContent(const std::string& sealed, const std::string& clear) {
    const auto* key = keyOf(sealed);
    return key && SealedFiles::sameContent(vault::reached(sealed), vault::reached(clear), *key);
}

// Settling what a step cut short: the list says where each file must end up, and what the step had
// made beside it (known by the list's records of its temporaries, never by a name) is put back,
// renamed into place or removed, so that one whole copy of every file stands.
class Settler {
public:
    Settler(std::vector<std::string>& repaired, std::vector<list::Temporary> records)
        : repaired_(repaired), records_(std::move(records)) {}

    // The file must end up clear at `path`; `stored` is the stored copy it came from ("" for none,
    // or `path` itself for a file encrypted in place).
    void clear(const std::string& path, const std::string& stored) {
        const bool inPlace = stored.empty() || stored == path;
        for (const auto& aside : take(path, list::TemporaryRole::aside)) putBack(path, aside);
        for (const auto& shown : take(path, list::TemporaryRole::show)) {
            // Renamed into place only after the list said so, the clear copy is whole.
            if (!identified(path)) done(path, vault::placeTemporary(shown, path, false));
            else if (inPlace && sealedFile(path)) done(path, vault::placeTemporary(shown, path, true));
        }
        for (const auto& cipher : take(path, list::TemporaryRole::cipher)) done(path, vault::removeTemporary(cipher));
        if (!inPlace && isClear(path) && sealedFile(stored) && sameContent(stored, path))
            done(path, vault::removeFile(stored));
    }

    // The file must end up sealed at `stored` (its own `path` when encrypted in place). Gives whether
    // a step was cut short on a file encrypted in place that stands clear now: an edit saved over
    // its encryption, or one it gave up for an edit, so it is listed as shown.
    bool sealed(const std::string& path, const std::string& stored) {
        // A show that never reached the list.
        for (const auto& shown : take(path, list::TemporaryRole::show)) done(path, vault::removeTemporary(shown));
        const auto asides = take(path, list::TemporaryRole::aside);
        if (stored != path) {
            for (const auto& aside : asides) {
                // Moved aside as the version sealed, it goes as the hide would have removed it.
                if (sealedFile(stored) && sameContent(stored, aside.path)) done(path, vault::removeTemporary(aside));
                else putBack(path, aside);
            }
            if (isClear(path) && sealedFile(stored) && sameContent(stored, path)) done(path, vault::removeFile(path));
            return false;
        }
        const auto ciphers = take(path, list::TemporaryRole::cipher);
        for (const auto& aside : asides) {
            if (!identified(path)) {
                putBack(path, aside);
            } else if (sealedFile(path)) {
                // Its encryption stands in its place: the file moved aside for it goes, unless it was
                // written since, when the file as written goes back over it.
                done(path, sameContent(path, aside.path) ? vault::removeTemporary(aside)
                                                         : vault::placeTemporary(aside, path, true));
            } else if (std::any_of(ciphers.begin(), ciphers.end(),
                                   [&](const auto& cipher) { return sameContent(cipher.path, aside.path); })) {
                // An edit saved in its place: it stays, and the version sealed, which it replaced, goes.
                done(path, vault::removeTemporary(aside));
            }
        }
        for (const auto& cipher : ciphers) {
            // A listed encryption not yet renamed into place: finished while the clear file is still
            // exactly what was encrypted, dropped otherwise.
            const bool finish = sealedFile(cipher.path) && isClear(path) && sameContent(cipher.path, path);
            done(path, finish ? vault::placeTemporary(cipher, path, true) : vault::removeTemporary(cipher));
        }
        return (!asides.empty() || !ciphers.empty()) && isClear(path);
    }

    // The temporaries no entry or mark led to: a clear copy or an encryption being made goes, a file
    // moved aside goes back while its place is free.
    void rest() {
        for (const auto& temporary : records_) {
            if (!vault::standsAsRecorded(temporary)) continue;
            if (temporary.role == list::TemporaryRole::aside) putBack(temporary.of, temporary);
            else done(temporary.of, vault::removeTemporary(temporary));
        }
        records_.clear();
    }

private:
    // The recorded temporaries of `role` beside `path` that are still the files recorded.
    std::vector<list::Temporary> take(const std::string& path, list::TemporaryRole role) {
        std::vector<list::Temporary> found;
        std::erase_if(records_, [&](const list::Temporary& temporary) {
            if (temporary.of != path || temporary.role != role) return false;
            if (vault::standsAsRecorded(temporary)) found.push_back(temporary);
            return true;
        });
        return found;
    }
    // A file moved aside to be checked before it went, its place still free: back where it was.
    void putBack(const std::string& path, const list::Temporary& aside) {
        if (!identified(path)) done(path, vault::placeTemporary(aside, path, false));
    }
    void done(const std::string& path, std::error_code error) {
        if (!error && std::find(repaired_.begin(), repaired_.end(), path) == repaired_.end()) repaired_.push_back(path);
    }
    std::vector<std::string>& repaired_;
    std::vector<list::Temporary> records_;
};

// When a stored copy was sealed, to tell two copies of one file apart: the clear file's modification
// time sealed into it (a copy of the vault folder keeps it), then the copy's own.
using SealedAt = std::pair<std::int64_t, std::int64_t>;

// The original path sealed in each stored copy that opens with the vault's key, and when it was sealed.
std::map<std::string, std::string> sealedPaths(std::map<std::string, SealedAt>& sealedAt) {
    std::map<std::string, std::string> paths;
    for (const auto& path : vault::storedCopies()) {
        const auto* key = sealedFile(path) ? keyOf(path) : nullptr;
        const auto metadata = key ? metadataOf(path, *key) : std::nullopt;
        if (!metadata) continue;
        paths[path] = metadata->originalPath;
        const auto modified = metadata->modified.value_or(platform::FileTime{});
        const auto identity = identified(path);
        sealedAt[path] = {modified.seconds * 1000000000 + modified.nanoseconds,
                          identity ? identity->modifiedNanoseconds : 0};
    }
    return paths;
}

// The stored copy of each original path: of two copies of one file, the one sealed last.
std::map<std::string, std::string> latestCopies(const std::map<std::string, std::string>& sealed,
                                                const std::map<std::string, SealedAt>& sealedAt) {
    std::map<std::string, std::string> copyOf;
    for (const auto& [copy, original] : sealed) {
        const auto known = copyOf.find(original);
        if (known == copyOf.end() || sealedAt.at(copy) > sealedAt.at(known->second)) copyOf[original] = copy;
    }
    return copyOf;
}

// Stored copies swapped or renamed by hand: a hidden entry whose copy holds another file is led
// to the copy that holds its own. Gives whether an entry changed.
bool relinkSwappedCopies(PlistValue& dict, const std::map<std::string, std::string>& sealed,
                         const std::map<std::string, std::string>& copyOf, std::vector<std::string>& repaired) {
    bool changed = false;
    if (!dict.find(rawValue(HideKind::Hide))) return false;
    for (auto& [key, entry] : list::collection(dict, HideKind::Hide)) {
        auto* fields = entry.asDictionary();
        const auto original = text(entry, "originalPath");
        const auto stored = text(entry, "encryptPath");
        const auto holds = sealed.find(stored);
        const auto own = copyOf.find(original);
        if (!fields || !hidden(entry) || own == copyOf.end() || (holds != sealed.end() && holds->second == original))
            continue;
        (*fields)["encryptPath"] = own->second;
        repaired.push_back(original);
        changed = true;
    }
    return changed;
}

// Whether the file of a shown entry is sealed after all, and where: a file hidden or encrypted
// again whose save was lost with the list (an older list, the backup). Its entry is hidden again.
std::optional<std::string> sealedAfterAll(HideKind kind, const std::string& original, const std::string& stored,
                                          const std::map<std::string, std::string>& sealed,
                                          const std::map<std::string, std::string>& copyOf,
                                          const std::set<std::string>& namedCopies) {
    if (kind == HideKind::Encrypt) {
        const auto* key = sealedFile(original) ? keyOf(original) : nullptr;
        const auto metadata = key ? metadataOf(original, *key) : std::nullopt;
        return metadata && metadata->originalPath == original ? std::optional(original) : std::nullopt;
    }
    if (identified(original)) return std::nullopt;
    if (const auto holds = sealed.find(stored); holds != sealed.end() && holds->second == original) return stored;
    const auto own = copyOf.find(original);
    if (own == copyOf.end() || namedCopies.contains(own->second)) return std::nullopt;
    return own->second;
}

// Whether the file of a hidden entry is clear after all, shown since in a list that was lost: its
// stored copy is gone and the file stands at its place; or, encrypted in place, the list opened is
// behind the newest and the file is not sealed (in the newest list, such a file is a damaged
// encryption, kept protected so that the whole one put back opens again).
bool clearAfterAll(HideKind kind, const std::string& original, const std::string& stored) {
    if (kind == HideKind::Encrypt) return vault::openedBehind() && isClear(original);
    return !identified(stored) && isClear(original);
}

}  // namespace

void HideService::removeTemporaries() {
    const auto vault = vaultFolder();
    // A temporary of a step under way in another process is not a leftover: it is not waited for.
    if (!FileManager::isDirectory(vault)) return;
    const Step step(std::chrono::milliseconds(0));
    if (!step.held()) return;
    for (const auto& name : FileManager::contentsOfDirectory(vault::reached(vault)))
        if (name.starts_with(".partial-") || name == "tempHide.plist" || name == "hide.previous.tmp")
            (void)vault::removeFile(vault + "/" + name);
    // The settings keep the lists' generations, and a save cut short leaves its temporary file.
    platform::UserDefaults(AppModuleService::bundleIdentifier()).removeTemporaries();
}

HideService::VaultReport HideService::checkVault(PlistValue& dict) {
    VaultReport report;
    const Step step;
    if (!dict.asDictionary() || !step.held() || !vault::folderKept()) return report;
    removeTemporaries();
    std::map<std::string, SealedAt> sealedAt;
    const auto sealed = sealedPaths(sealedAt);
    const auto copyOf = latestCopies(sealed, sealedAt);
    bool changed = relinkSwappedCopies(dict, sealed, copyOf, report.repaired);
    const auto temporaries = list::temporaries(dict);
    Settler settle(report.repaired, temporaries);
    std::set<std::string> namedCopies, namedPaths;
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        const auto* entries = dict.find(rawValue(kind));
        if (!entries || !entries->asDictionary()) continue;
        for (const auto& [key, entry] : *entries->asDictionary()) {
            namedCopies.insert(text(entry, "encryptPath"));
            namedPaths.insert(text(entry, "originalPath"));
        }
    }
    const auto marks = list::unfinished(dict);
    for (const auto& mark : marks)
        if (!namedPaths.contains(mark.path)) settle.clear(mark.path, mark.stored);
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        if (!dict.find(rawValue(kind))) continue;
        for (auto& [key, entry] : list::collection(dict, kind)) {
            auto* fields = entry.asDictionary();
            const auto original = text(entry, "originalPath");
            const auto stored = kind == HideKind::Hide ? text(entry, "encryptPath") : original;
            if (!fields || original.empty()) continue;
            if (hidden(entry)) {
                const bool givenUp = settle.sealed(original, stored);
                if (!givenUp && !clearAfterAll(kind, original, stored)) continue;
                (*fields)["isShow"] = false;
            } else {
                settle.clear(original, stored);
                const auto copy = sealedAfterAll(kind, original, stored, sealed, copyOf, namedCopies);
                if (!copy) continue;
                (*fields)["isShow"] = true;
                if (kind == HideKind::Hide) (*fields)["encryptPath"] = *copy;
                namedCopies.insert(*copy);
            }
            if (std::find(report.repaired.begin(), report.repaired.end(), original) == report.repaired.end())
                report.repaired.push_back(original);
            changed = true;
        }
    }
    settle.rest();
    for (const auto& path : vault::storedCopies()) {
        if (namedCopies.contains(path) || !sealedFile(path)) continue;
        const auto found = sealed.find(path);
        const auto original = found == sealed.end() ? std::string() : found->second;
        // A hide cut short before it was listed: the original still stands, so the copy goes.
        if (!original.empty() && isClear(original) && sameContent(path, original)) {
            if (!vault::removeFile(path)) report.repaired.push_back(original);
            continue;
        }
        // Only the copy sealed last of a path no entry names can be listed again as it is.
        const auto latest = copyOf.find(original);
        const bool listable =
            !original.empty() && !namedPaths.contains(original) && latest != copyOf.end() && latest->second == path;
        (listable ? report.unlistedCopies : report.keptApart).push_back({path, original});
    }
    if (!marks.empty() || !temporaries.empty() || changed) {
        list::clearAllUnfinished(dict);
        list::setTemporaries(dict, {});
        (void)saveList(dict);
    }
    return report;
}

HideResult HideService::relistCopy(PlistValue& oldDictionary, const UnlistedCopy& copy) {
    if (!oldDictionary.asDictionary() || copy.originalPath.empty()) return {false, "write to file fail"};
    if (!checkFile(copy.originalPath, oldDictionary)) return {false, "This file is already in the list."};
    return relistCopies(oldDictionary, {copy}) == 1 ? HideResult{true, ""} : HideResult{false, "write to file fail"};
}

std::size_t HideService::relistCopies(PlistValue& oldDictionary, const std::vector<UnlistedCopy>& copies) {
    if (!oldDictionary.asDictionary()) return 0;
    std::set<std::string> listed;
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt})
        if (const auto* entries = oldDictionary.find(rawValue(kind)); entries && entries->asDictionary())
            for (const auto& [key, entry] : *entries->asDictionary()) listed.insert(text(entry, "originalPath"));
    const PlistValue before = oldDictionary;
    auto& entries = list::collection(oldDictionary, HideKind::Hide);
    std::size_t added = 0;
    for (const auto& copy : copies) {
        if (copy.originalPath.empty() || !listed.insert(copy.originalPath).second) continue;
        const auto name = platform::path::lastComponent(copy.originalPath);
        const HideInfo info(0, hideTypeOfFile(copy.originalPath), platform::path::deletingExtension(name), copy.originalPath,
                            copy.storedPath, HideKind::Hide, "", 0, true, -1);
        const auto key = list::freeKey(entries);
        entries[key] = list::entryFor(info, key);
        ++added;
    }
    if (added == 0 || saveList(oldDictionary).ok) return added;
    oldDictionary = before;
    return 0;
}

}  // namespace sweepora
