#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// The last few things a repaint made and is likely to ask for again (outlines, shadows, kept shapes,
// gradient pictures), the one used last first; adding one past `Kept` drops the least recent.
template <typename Entry, std::size_t Kept>
class RecentlyUsed {
public:
    // The entry `same` accepts, now first; null when there is none.
    template <typename Same>
    Entry* find(const Same& same) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), same);
        if (it == entries_.end()) return nullptr;
        std::rotate(entries_.begin(), it, it + 1);
        return &entries_.front();
    }
    Entry& add(Entry entry) {
        if (entries_.size() == Kept) entries_.pop_back();
        entries_.insert(entries_.begin(), std::move(entry));
        return entries_.front();
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
