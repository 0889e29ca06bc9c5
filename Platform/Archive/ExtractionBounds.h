#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform::ExtractionBounds {

// An extraction stops at this many refused entries: an archive of hostile names is not walked to
// its end, nor its refusals all kept.
constexpr std::size_t refusalLimit = 100;

// What the entries read from an archive's headers may take in memory (each entry's record, name
// and link target): an archive that lists more is refused when it is opened.
constexpr std::size_t listingLimit = 64u << 20;
std::size_t listingCost(const ArchiveEntryInfo& entry);
std::string listingRefusal();

// Why `entries` may not be written below the open folder `folder`: what they declare, each file
// rounded up to whole blocks and every other entry one block, would not leave the volume its
// margin free (a hundredth of its size, at most 16 MiB), or their number (an inode each) would not
// leave it a hundredth of its inodes (at most 65,536). Nothing when they fit.
std::optional<std::string> spaceRefusal(int folder, const std::vector<ArchiveEntryInfo>& entries);

// What an extraction below the open folder `folder` may still write before the volume is down to
// the margins above, taken when it starts. Each entry is charged as it is read for writing, so an
// archive that holds more than its listing said stops there.
class Allowance {
public:
    static std::optional<Allowance> of(int folder);
    // Charges the entry; why it does not fit in what is left, and nothing is charged then.
    std::optional<std::string> charge(const ArchiveEntryInfo& entry);

private:
    Allowance(std::uint64_t bytes, std::optional<std::uint64_t> inodes, std::uint64_t blockSize)
        : bytes_(bytes), inodes_(inodes), blockSize_(blockSize) {}
    std::uint64_t bytes_;
    std::optional<std::uint64_t> inodes_;  // none where the file system makes them as it goes
    std::uint64_t blockSize_;
};

// The reason given when the free space of the volume cannot be read.
std::string unreadableRoom();

// Whether the volume holding the open folder `folder` has no more than its margin of space or of
// inodes free: an extraction whose entries were not known beforehand stops there.
bool volumeIsFull(int folder);

// The reason given when an entry turns out to hold more than it declared.
std::string overrunReason(const std::string& pathname, std::int64_t declared);

// The reason given when `refusalLimit` entries were refused.
std::string tooManyRefusals();

}  // namespace platform::ExtractionBounds
