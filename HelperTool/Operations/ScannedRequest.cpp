#include "HelperTool/Operations/ScannedRequest.h"

namespace sweepora {

ScannedRequest::ScannedRequest(const Folders& request) {
    for (const auto& [key, value] : request) {
        std::optional<DeleteEntry> entry = deleteEntryOf(value);
        indices.emplace_hint(indices.end(), key, entry ? entry->indices : value);
        entries.emplace_hint(entries.end(), key, std::move(entry));
    }
}

const ScannedItem* ScannedRequest::scanned(const std::string& key) const {
    const auto found = entries.find(key);
    if (found == entries.end() || !found->second || !found->second->scanned) return nullptr;
    return found->second->scanned->identity.isRecorded() ? &*found->second->scanned : nullptr;
}

}  // namespace sweepora
