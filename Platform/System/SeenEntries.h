#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

struct stat;

namespace platform {

/// The entries a walk of a held folder met, each by the folder holding it and what no new item can
/// share with it: its device, inode, kind and status-change time (which any change of its contents,
/// owner, mode, links or name sets to now), and a file's length and modification time, so that a
/// removal then acts on those alone: an item moved in since, or made under a freed inode number, is
/// another. Each entry takes 24 bytes: besides its folder's and its own inode, its kind and a digest
/// of the rest under a key of this record's own, which nobody outside the process can learn, so no
/// change can be made to meet it on purpose.
class SeenEntries {
public:
    enum class Met {
        unseen,         ///< not an entry the walk met
        asSeen,         ///< one it met, unchanged
        folderChanged,  ///< a folder it met, whose own change time moved since (its entries changed,
                        ///< say): only what it held then may go, the folder itself stays
    };

    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(const struct stat& folder, const struct stat& entry);
    /// Makes `met` answer; called after the last `add`.
    void seal();
    Met met(const struct stat& folder, const struct stat& entry) const;
    /// How many of the names the walk met name the item `entry` names (by its device and inode): 1
    /// for any it met under one name.
    std::size_t namesMet(const struct stat& entry) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t folder;  // its inode: a walk and its removal stay on the folder's mount
        std::uint64_t inode;
        std::uint64_t state;  // the kind's four bits above 60 of the keyed digest
        auto operator<=>(const Entry&) const = default;
    };
    // An item of more than one name, with how many of them the walk met.
    struct Linked {
        std::uint64_t device;
        std::uint64_t inode;
        std::size_t names = 1;
        auto operator<=>(const Linked&) const = default;
    };
    Entry of(const struct stat& folder, const struct stat& entry) const;

    std::vector<Entry> entries_;
    std::vector<Linked> linked_;  // sealed: each item once, and only those met under more than one name
};

}  // namespace platform
