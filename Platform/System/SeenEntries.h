#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

struct stat;

namespace platform {

/// The entries a walk of a held folder met, each by the folder holding it and its own inode and
/// kind (the walk stays on one mount), so that a removal then acts on those alone: an item moved in
/// since has another inode, or the same one in another folder.
class SeenEntries {
public:
    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(const struct stat& folder, const struct stat& entry);
    /// Makes `holds` answer; called after the last `add`.
    void seal();
    bool holds(const struct stat& folder, const struct stat& entry) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t folder;
        std::uint64_t inode;
        std::uint32_t kind;
        auto operator<=>(const Entry&) const = default;
    };
    static Entry of(const struct stat& folder, const struct stat& entry);

    std::vector<Entry> entries_;
};

}  // namespace platform
