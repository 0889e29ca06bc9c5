#pragma once
#include <string>

namespace sweepora {

/// Whether the two outside parts the NTFS tool needs are installed: FUSE (its device and its mount
/// helper) and the NTFS-3G driver, Debian's ntfs-3g package.
class NtfsDrivers {
public:
    static constexpr const char* packageName = "ntfs-3g";

    static bool fuseInstalled();
    /// A program named exactly "ntfs-3g" in the system's program folders.
    static bool ntfs3gInstalled();
    static bool ready() { return fuseInstalled() && ntfs3gInstalled(); }
    /// Whether `path` names the driver itself, not a program whose name merely holds it.
    static bool isDriverProgram(const std::string& path);
};

}  // namespace sweepora
