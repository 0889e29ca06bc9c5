#include "App/Service/Hide/HideService.h"

#include <algorithm>
#include <random>
#include <set>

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

bool isStoredCopyName(const std::string& name) {
    return !name.empty() && name.size() <= 8 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string text(const PlistValue& entry, const char* key) {
    const auto* value = entry.find(key);
    return value ? value->asString().value_or("") : "";
}

bool hidden(const PlistValue& entry) {
    const auto* value = entry.find("isShow");
    return value ? value->asBool().value_or(true) : true;
}

// An in-place step that a crash cut short: the list says which state the file must be in.
void repairInPlace(const std::string& original, bool listedEncrypted, std::vector<std::string>& repaired) {
    const auto keep = vault::keepSibling(original);
    if (SealedFiles::isSealed(keep)) {
        // A decryption in progress: the kept encryption is the file while the list still says so.
        if (listedEncrypted ? !SealedFiles::renameReplacing(keep, original) : !SealedFiles::removeFile(keep))
            repaired.push_back(original);
    }
    const auto cipher = vault::cipherSibling(original);
    if (!SealedFiles::isSealed(cipher)) return;
    if (!listedEncrypted) {
        if (!SealedFiles::removeFile(cipher)) repaired.push_back(original);
        return;
    }
    // An encryption that was listed but not yet renamed into place: finish it, provided the clear
    // file is still exactly what was encrypted.
    const auto* key = vault::keyForFile(cipher);
    const auto sealedDigest = key ? SealedFiles::clearDigest(cipher, *key) : std::nullopt;
    if (sealedDigest && !SealedFiles::isSealed(original) && sealedDigest == SealedFiles::plainDigest(original) &&
        !SealedFiles::renameReplacing(cipher, original))
        repaired.push_back(original);
}

}  // namespace

std::optional<std::string> HideService::makePreview(const HideInfo& info) {
    const auto source = info.kind == HideKind::Hide ? info.encryptPath : info.originalPath;
    if (!SealedFiles::isSealed(source)) return std::nullopt;
    const auto* key = vault::keyForFile(source);
    if (!key || SealedFiles::makePrivateFolder(previewFolder())) return std::nullopt;
    static std::random_device device;
    const auto extension = platform::path::extension(info.originalPath);
    const auto preview = previewFolder() + "/tempHideFile-" + std::to_string(device()) +
                         (extension.empty() ? "" : "." + extension);
    if (SealedFiles::openInto(source, preview, *key)) return std::nullopt;
    return preview;
}

void HideService::removeTempPath() {
    for (const auto& name : FileManager::contentsOfDirectory(previewFolder()))
        (void)FileManager::removeItem(previewFolder() + "/" + name);
}

void HideService::cleanLeftovers() {
    removeTempPath();
    const auto vault = vaultFolder();
    for (const auto& name : FileManager::contentsOfDirectory(vault))
        if (name.starts_with(".partial-") || name == "tempHide.plist" || name == "hide.previous.tmp")
            (void)SealedFiles::removeFile(vault + "/" + name);
}

HideService::VaultReport HideService::checkVault(const PlistValue& dict) {
    VaultReport report;
    std::set<std::string> named;
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        const auto* entries = dict.find(rawValue(kind));
        if (!entries || !entries->asDictionary()) continue;
        for (const auto& [key, entry] : *entries->asDictionary()) {
            named.insert(text(entry, "encryptPath"));
            if (kind == HideKind::Encrypt) repairInPlace(text(entry, "originalPath"), hidden(entry), report.repaired);
        }
    }
    const auto vault = vaultFolder();
    for (const auto& name : FileManager::contentsOfDirectory(vault)) {
        const auto path = vault + "/" + name;
        if (!isStoredCopyName(name) || named.contains(path) || !SealedFiles::isSealed(path)) continue;
        const auto* key = vault::keyForFile(path);
        const auto metadata = key ? SealedFiles::metadata(path, *key) : std::nullopt;
        report.unlistedCopies.push_back({path, metadata ? metadata->originalPath : std::string()});
    }
    return report;
}

HideResult HideService::relistCopy(PlistValue& oldDictionary, const UnlistedCopy& copy) {
    if (!oldDictionary.asDictionary() || copy.originalPath.empty()) return {false, "write to file fail"};
    if (!checkFile(copy.originalPath, oldDictionary)) return {false, "This file is already in the list."};
    const auto name = platform::path::lastComponent(copy.originalPath);
    const HideInfo info(0, hideTypeOfFile(name), platform::path::deletingExtension(name), copy.originalPath,
                        copy.storedPath, HideKind::Hide, "", 0, true, -1);
    auto& entries = list::collection(oldDictionary, HideKind::Hide);
    const auto key = list::freeKey(entries);
    entries[key] = list::entryFor(info, key);
    return saveList(oldDictionary);
}

}  // namespace sweepora
