#include "App/Service/Maintenance/MaintenanceSwitch.h"

#include "App/Service/Maintenance/AutostartOverride.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::MaintenanceSwitch {

bool isOff(const DetailInfo& item) {
    if (item.hiddenForUser) return true;
    const std::string folder = platform::path::deletingLastComponent(item.url.path());
    return platform::path::lastComponent(folder).find(" Display") != std::string::npos;
}

bool isSystemEntry(const DetailInfo& item) {
    return platform::path::deletingLastComponent(item.url.path()) == platform::Locations::systemAutostart();
}

void switchSystemEntry(const DetailInfoPtr& node, std::function<void(std::error_code)> done) {
    platform::DispatchQueue::global().async([node, path = node->url.path(), hide = !node->hiddenForUser,
                                             done = std::move(done)] {
        const std::error_code error = hide ? AutostartOverride::hide(path) : AutostartOverride::show(path);
        platform::DispatchQueue::main().async([node, hide, error, done] {
            if (!error) node->hiddenForUser = hide;
            if (done) done(error);
        });
    });
}

Folders request(const std::vector<Entry>& entries) {
    Folders folders;
    for (const Entry& entry : entries) {
        DeleteEntry value{{entry.category, entry.position}, std::nullopt};
        if (entry.scanned.isRecorded()) value.scanned = ScannedItem{entry.scanned, {}};
        folders[entry.path] = deleteEntryValue(value);
    }
    return folders;
}

size_t apply(std::vector<CategoryInfo>& categories, const std::vector<Entry>& asked, const Folders& answer) {
    size_t moved = 0;
    for (const auto& [path, value] : answer) {
        if (value.size() < 3 || value[2] != static_cast<int64_t>(ErrorKind::success)) continue;
        const int64_t ci = value[0], position = value[1];
        if (ci < 0 || static_cast<size_t>(ci) >= categories.size()) continue;
        auto& details = categories[static_cast<size_t>(ci)].details;
        if (position < 0 || static_cast<size_t>(position) >= details.size()) continue;
        const DetailInfoPtr& node = details[static_cast<size_t>(position)];
        bool wasAsked = false;
        for (const Entry& entry : asked)
            wasAsked = wasAsked || (entry.category == ci && entry.position == position && entry.path == node->url.path());
        if (!wasAsked) continue;
        node->url = platform::URL::fileURLWithPath(path);
        // What the scan saw follows the item the helper moved, when that was still the item seen.
        if (const auto identities = movedIdentitiesOf(value);
            identities && node->scanned.isRecorded() && identities->before == node->scanned)
            node->scanned = identities->after;
        ++moved;
    }
    return moved;
}

void send(const HelperAnswer::Sender& sender, const std::vector<Entry>& entries, HelperAnswer::Done done) {
    sender(request(entries), HelperAnswer::make(std::move(done)), static_cast<int64_t>(OperationType::move));
}

}  // namespace sweepora::MaintenanceSwitch
