#pragma once

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/URL.h"
#include "Shared/Messages/PrivilegedRequest.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What a scan sees at `path` now; for nothing there, an identity no item has.
inline platform::ItemIdentity identityOf(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    return values ? platform::ItemIdentity::of(*values) : platform::ItemIdentity{1, 1};
}

// A delete entry as the application builds it: its indices and what a scan saw at `path` now.
inline std::vector<std::int64_t> scannedValue(std::vector<std::int64_t> indices, const std::string& path,
                                              std::string contentsKey = {}) {
    return sweepora::deleteEntryValue(
        {std::move(indices), sweepora::ScannedItem{identityOf(path), std::move(contentsKey)}});
}

// A delete request as the application builds it: each entry carries what a scan saw at its key now.
inline sweepora::Folders asScanned(const sweepora::Folders& request) {
    sweepora::Folders scanned;
    for (const auto& [key, indices] : request) {
        const auto url = key.starts_with("file://") ? platform::URL::fromString(key) : std::nullopt;
        scanned[key] = scannedValue(indices, url ? url->path() : key);
    }
    return scanned;
}

}  // namespace testsupport
