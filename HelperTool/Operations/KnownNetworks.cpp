#include "HelperTool/Operations/KnownNetworks.h"

#include "HelperTool/Operations/NetworkKeyfile.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

#include <map>

namespace sweepora {

KnownNetworks::Sources KnownNetworks::Sources::standard() {
    return {platform::Locations::systemPath("/etc/NetworkManager/system-connections"),
            platform::Locations::systemPath("/var/lib/NetworkManager/seen-bssids")};
}

Folders KnownNetworks::knownNetworks() const {
    std::map<std::string, std::vector<std::string>> seenByUuid;
    if (std::optional<std::string> text = platform::FileManager::contentsOfFile(sources_.seenBssidsFile))
        for (auto& [uuid, bssids] : NetworkKeyfile::parseSeenBssids(*text)) seenByUuid[uuid] = bssids;

    Folders answer;
    std::int64_t index = 0;
    for (const std::string& name : platform::FileManager::contentsOfDirectory(sources_.connectionsFolder)) {
        std::string path = platform::path::join(sources_.connectionsFolder, name);
        std::optional<platform::ResourceValues> values = platform::FileManager::resourceValues(path);
        if (name.starts_with('.') || !values || !values->isRegularFile) continue;
        std::optional<std::string> text = platform::FileManager::contentsOfFile(path);
        std::optional<NetworkKeyfile> network = text ? NetworkKeyfile::parse(*text) : std::nullopt;
        if (!network) continue;
        answer[network->ssid] = {index};
        for (const std::string& bssid : network->bssids) answer[bssid] = {index};
        if (auto seen = seenByUuid.find(network->uuid); !network->uuid.empty() && seen != seenByUuid.end())
            for (const std::string& bssid : seen->second) answer[bssid] = {index};
        ++index;
    }
    return answer;
}

void KnownNetworks::getWIFIInfo(const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) const {
    Folders answer = knownNetworks();
    if (progress) progress->finished(true, answer, moduleIndex);
}

}  // namespace sweepora
