/*
 * Counts entries by reading each item's owner from disk and comparing it with the effective user
 * id; every entry lands in exactly one count, so total() equals the number of entries.
 */
#include "App/Service/Clean/HelperItems.h"

#include <unistd.h>

#include "Platform/Foundation/FileManager.h"

namespace sweepora {

HelperItems HelperItems::of(const std::vector<DeleteInfo>& entries) {
    HelperItems items;
    for (const auto& entry : entries) {
        const auto values = platform::FileManager::resourceValues(entry.node->url.path());
        ++(values && values->ownerID == ::geteuid() ? items.own : items.system);
    }
    return items;
}

}  // namespace sweepora
