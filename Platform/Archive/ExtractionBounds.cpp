/*
 * Judges whether a volume has room for an extraction, and words the refusals. Each answer about
 * space comes from one fstatvfs reading of the open folder, out of which a margin of bytes and of
 * inodes is held back. A whole listing is weighed before writing, an allowance is read once and
 * then counted down entry by entry, and the fullness test reads the volume afresh at each call.
 * The first two share one way of costing an entry, so both count it alike.
 */
#include "Platform/Archive/ExtractionBounds.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>

namespace platform::ExtractionBounds {

namespace {

constexpr std::uint64_t largestMargin = 16ULL << 20;
constexpr std::uint64_t largestInodeMargin = 65536;

struct Room {
    std::uint64_t available = 0, margin = 0, blockSize = 0;
    // Zero inodes in all: the file system makes them as it goes (and has no count to run out of).
    std::uint64_t inodes = 0, inodesAvailable = 0, inodeMargin = 0;
};

// Takes what an unprivileged process may use (f_bavail, f_favail), but sets the margins from the
// totals: a volume of 1 GB keeps 10 MB free, and from about 1.7 GB the 16 MiB cap holds.
std::optional<Room> roomOf(int folder) {
    struct statvfs info {};
    if (::fstatvfs(folder, &info) != 0) return std::nullopt;
    // statvfs counts blocks in f_frsize units; f_bsize stands in only when that is zero.
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    Room room;
    room.available = std::uint64_t(info.f_bavail) * unit;
    room.margin = std::min(std::uint64_t(info.f_blocks) * unit / 100, largestMargin);
    // The floor of 512 also keeps the divisor in `footprint` from being zero.
    room.blockSize = std::max<std::uint64_t>(info.f_bsize, 512);
    room.inodes = info.f_files;
    room.inodesAvailable = info.f_favail;
    room.inodeMargin = std::min<std::uint64_t>(info.f_files / 100, largestInodeMargin);
    return room;
}

// What `entry` takes: a file rounded up to whole blocks, anything else one block; none when
// beyond any volume.
std::optional<std::uint64_t> footprint(const ArchiveEntryInfo& entry, std::uint64_t blockSize) {
    // A negative size counts as zero; cast as it is, it would become a huge one.
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(entry.size, 0));
    // With blocks of 4096, a file of 4097 bytes takes two, one of 4096 takes one and an empty one
    // none.
    const std::uint64_t blocks =
        entry.type == ArchiveEntryInfo::Type::file ? size / blockSize + (size % blockSize != 0) : 1;
    // A declared size near 2^64 must not wrap round to a small need.
    if (blocks > UINT64_MAX / blockSize) return std::nullopt;
    return blocks * blockSize;
}

// Decimal megabytes: the 16 MiB margin shows as 16.8 MB.
std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

std::size_t listingCost(const ArchiveEntryInfo& entry) {
    return sizeof entry + entry.pathname.size() + entry.linkTarget.size();
}

std::string listingRefusal() {
    return "The archive lists more entries than can be read: its names alone pass " +
           std::to_string(listingLimit >> 20) + " MiB.";
}

std::optional<std::string> spaceRefusal(int folder, const std::vector<ArchiveEntryInfo>& entries) {
    const auto room = roomOf(folder);
    if (!room) return unreadableRoom();
    if (room->inodes > 0 &&
        (entries.size() > room->inodesAvailable || room->inodesAvailable - entries.size() < room->inodeMargin))
        return "The archive holds " + std::to_string(entries.size()) + " entries, but the volume has room for " +
               std::to_string(room->inodesAvailable) + " more, of which " + std::to_string(room->inodeMargin) +
               " stay free.";
    std::uint64_t needed = 0;
    for (const auto& entry : entries) {
        const auto bytes = footprint(entry, room->blockSize);
        // Compared before adding, so the sum cannot wrap.
        if (!bytes || *bytes > UINT64_MAX - needed) return "The archive declares more than any volume holds.";
        needed += *bytes;
    }
    // The first test guards the subtraction in the second. Landing exactly on the margin still
    // fits.
    if (needed <= room->available && room->available - needed >= room->margin) return std::nullopt;
    return "The archive unpacks to " + megabytes(needed) + ", but the volume has " + megabytes(room->available) +
           " free, of which " + megabytes(room->margin) + " stay free.";
}

std::optional<Allowance> Allowance::of(int folder) {
    const auto room = roomOf(folder);
    if (!room) return std::nullopt;
    // A volume already below its margin gives zero, not a wrapped huge allowance.
    const auto above = [](std::uint64_t free, std::uint64_t margin) { return free > margin ? free - margin : 0; };
    return Allowance(above(room->available, room->margin),
                     room->inodes > 0 ? std::optional(above(room->inodesAvailable, room->inodeMargin)) : std::nullopt,
                     room->blockSize);
}

std::optional<std::string> Allowance::charge(const ArchiveEntryInfo& entry) {
    const auto bytes = footprint(entry, blockSize_);
    // Both limits are tested before either is lowered, so a refusal leaves the allowance as it
    // was.
    if (!bytes || *bytes > bytes_ || (inodes_ && *inodes_ == 0))
        return "Extraction stopped before " + entry.pathname +
               ": the volume would not keep its margin free (the archive holds more than it listed, or the "
               "volume filled meanwhile).";
    bytes_ -= *bytes;
    if (inodes_) --*inodes_;
    return std::nullopt;
}

std::string unreadableRoom() { return "The free space of the volume cannot be read."; }

bool volumeIsFull(int folder) {
    const auto room = roomOf(folder);
    // Exactly at the margin counts as full here. A failed reading answers false.
    return room && (room->available <= room->margin || (room->inodes > 0 && room->inodesAvailable <= room->inodeMargin));
}

std::string overrunReason(const std::string& pathname, std::int64_t declared) {
    return pathname + " holds more than the " + std::to_string(declared) +
           " bytes the archive declares for it: extraction stopped.";
}

std::string tooManyRefusals() {
    return "The first " + std::to_string(refusalLimit) + " refused entries stopped the extraction.";
}

}  // namespace platform::ExtractionBounds
