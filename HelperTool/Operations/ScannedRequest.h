#pragma once

#include "Shared/Messages/PrivilegedRequest.h"

#include <map>
#include <optional>
#include <string>

namespace sweepora {

/// A delete, shred or move request taken apart: each key's indices, which its run answers with, and what
/// the scan or listing saw of it (none for a malformed entry), which stays in the helper.
struct ScannedRequest {
    Folders indices;
    std::map<std::string, std::optional<DeleteEntry>> entries;

    explicit ScannedRequest(const Folders& request);
    /// What the scan or listing saw of the entry at `key`, when it carries a recorded identity.
    const ScannedItem* scanned(const std::string& key) const;
};

}  // namespace sweepora
