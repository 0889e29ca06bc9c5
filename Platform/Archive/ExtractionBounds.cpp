#include "Platform/Archive/ExtractionBounds.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>

namespace platform::ExtractionBounds {

namespace {

constexpr std::uint64_t largestMargin = 16ULL << 20;

struct Room {
    std::uint64_t available = 0, margin = 0, blockSize = 0;
};

std::optional<Room> roomOf(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    Room room;
    room.available = std::uint64_t(info.f_bavail) * unit;
    room.margin = std::min(std::uint64_t(info.f_blocks) * unit / 100, largestMargin);
    room.blockSize = std::max<std::uint64_t>(info.f_bsize, 512);
    return room;
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

std::optional<std::string> spaceRefusal(const std::string& folder, const std::vector<ArchiveEntryInfo>& entries) {
    const auto room = roomOf(folder);
    if (!room) return "The free space of the volume cannot be read.";
    std::uint64_t needed = 0;
    for (const auto& entry : entries) {
        const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(entry.size, 0));
        const std::uint64_t blocks = entry.type == ArchiveEntryInfo::Type::file
                                         ? size / room->blockSize + (size % room->blockSize != 0)
                                         : 1;
        // A declared size near 2^64 must not wrap round to a small need.
        if (blocks > (UINT64_MAX - needed) / room->blockSize) return "The archive declares more than any volume holds.";
        needed += blocks * room->blockSize;
    }
    if (needed <= room->available && room->available - needed >= room->margin) return std::nullopt;
    return "The archive unpacks to " + megabytes(needed) + ", but the volume has " + megabytes(room->available) +
           " free, of which " + megabytes(room->margin) + " stay free.";
}

bool volumeIsFull(const std::string& folder) {
    const auto room = roomOf(folder);
    return room && room->available <= room->margin;
}

std::string overrunReason(const std::string& pathname, std::int64_t declared) {
    return pathname + " holds more than the " + std::to_string(declared) +
           " bytes the archive declares for it: extraction stopped.";
}

}  // namespace platform::ExtractionBounds
