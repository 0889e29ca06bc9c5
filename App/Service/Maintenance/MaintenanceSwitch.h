#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Maintenance/HelperAnswer.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

// Switching maintenance items off and on: the helper moves an item from its folder into the
// " Display" folder beside it (so the desktop no longer starts it) and back.
namespace MaintenanceSwitch {

// An item asked to move: its category's row, its position in that category, and its path then.
struct Entry {
    int64_t category = 0;
    int64_t position = 0;
    std::string path;
};

// Whether the item is switched off: it lies in a folder whose name holds " Display".
bool isOff(const DetailInfo& item);
// The move request of `entries`: each path with its category and position.
Folders request(const std::vector<Entry>& entries);
// Gives each entry the move answered with success its new path, when the node at its category and
// position is still the one asked about; an entry answered otherwise, or whose place no longer
// holds it, is left. Answers how many nodes moved.
size_t apply(std::vector<CategoryInfo>& categories, const std::vector<Entry>& asked, const Folders& answer);
// Sends the move; `done` hears the outcome once, on the main queue.
void send(const HelperAnswer::Sender& sender, const std::vector<Entry>& entries, HelperAnswer::Done done);

}  // namespace MaintenanceSwitch

}  // namespace sweepora
