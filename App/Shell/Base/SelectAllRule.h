#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

// The combined state of a select-all box over the states of what its pane lists, and the key of the
// label that offers the next action: all on gives on and "Deselect All"; all off or nothing gives off
// and "Select All"; anything else (a mixed element, or on and off together) gives mixed and
// "Select All".
struct SelectAllRule {
    int boxState;
    std::string labelKey;

    static SelectAllRule over(const std::vector<int64_t>& states);
    // The label as shown: the settings table's wording, localised.
    std::string labelText() const;
};

}  // namespace sweepora
