#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Maintenance/HelperAnswer.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

// Switching maintenance items off and on. The user's own entry: the helper moves it from its folder
// into the " Display" folder beside it (so the desktop no longer starts it) and back. A system-wide
// entry is never moved: the user's override hides it for this user alone (AutostartOverride).
namespace MaintenanceSwitch {

// An item asked to move: its category's row, its position in that category, its path then and
// what the scan saw of it there.
struct Entry {
    int64_t category = 0;
    int64_t position = 0;
    std::string path;
    platform::ItemIdentity scanned = {};
};

// Whether the item is switched off: it lies in a folder whose name holds " Display", or it is a
// system-wide entry the user's override hides.
bool isOff(const DetailInfo& item);
// Whether the item is a system-wide autostart entry, which every user's desktop starts.
bool isSystemEntry(const DetailInfo& item);
// Hides the system-wide entry `node` for this user, or shows it again when hidden; `done` hears the
// outcome (empty: done) once, on the main queue, after `node` took its new state.
void switchSystemEntry(const DetailInfoPtr& node, std::function<void(std::error_code)> done);
// The move request of `entries`: each path with its category, position and, when recorded, what
// the scan saw of it (a delete entry's form), without which the helper moves nothing.
Folders request(const std::vector<Entry>& entries);
// Gives each entry the move answered with success its new path, when the node at its category and
// position is still the one asked about, and what the helper found at the new path as what the scan
// saw of it when the item moved was still the one the scan saw; an entry answered otherwise, or
// whose place no longer holds it, is left. Answers how many nodes moved.
size_t apply(std::vector<CategoryInfo>& categories, const std::vector<Entry>& asked, const Folders& answer);
// Sends the move; `done` hears the outcome once, on the main queue.
void send(const HelperAnswer::Sender& sender, const std::vector<Entry>& entries, HelperAnswer::Done done);

}  // namespace MaintenanceSwitch

}  // namespace sweepora
