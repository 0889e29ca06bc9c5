#pragma once
#include <cstddef>
#include <vector>

#include "App/Service/Clean/DeleteInfo.h"

namespace sweepora {

// The ticked items a clean sends the helper's road, by owner: those of the system (another user's),
// and the person's own that go there all the same (a kind always removed by the helper, a folder of
// theirs holding one of root's).
struct HelperItems {
    std::size_t system = 0;
    std::size_t own = 0;

    std::size_t total() const { return system + own; }
    bool operator==(const HelperItems&) const = default;
    // Judged now, by the owner of each entry's item itself (a link's, not its target's); an item that
    // cannot be read is not known to be the person's.
    static HelperItems of(const std::vector<DeleteInfo>& entries);
};

}  // namespace sweepora
