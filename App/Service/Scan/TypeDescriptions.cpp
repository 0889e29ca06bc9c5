#include "App/Service/Scan/TypeDescriptions.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "Platform/Imaging/TypeDescription.h"

namespace sweepora::typeDescriptions {

namespace {

// The platform keeps one text object per kind, so its address names the kind.
SharedText shared(const std::string& text) {
    // Never destroyed: a scan's worker may still ask while the process exits.
    static auto* mutex = new std::shared_mutex;
    static auto* texts = new std::unordered_map<const std::string*, SharedText>;
    {
        std::shared_lock lock(*mutex);
        if (const auto known = texts->find(&text); known != texts->end()) return known->second;
    }
    std::unique_lock lock(*mutex);
    return texts->try_emplace(&text, text).first->second;
}

}  // namespace

SharedText ofItem(const platform::ResourceValues& item) {
    if (item.isDirectory) return ofFolder();
    if (item.isSymbolicLink) return shared(platform::typeDescription::ofSymbolicLink());
    return shared(platform::typeDescription::ofFileName(item.name));
}

SharedText ofFolder() { return shared(platform::typeDescription::ofFolder()); }

}  // namespace sweepora::typeDescriptions
