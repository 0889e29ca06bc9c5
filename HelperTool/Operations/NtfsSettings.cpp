/*
 * Supplies the default NTFS places and answers questions about current mounts. Each query calls
 * Volumes::mounted anew and keeps nothing, so an answer holds only for the moment it was asked.
 */
#include "HelperTool/Operations/NtfsSettings.h"

#include "Platform/Foundation/Locations.h"

namespace sweepora {

NtfsSettings NtfsSettings::standard() {
    NtfsSettings settings;
    settings.ntfsMountPoint = platform::Locations::ntfsMountPoint();
    settings.recordFolder = platform::Locations::ntfsMountRecords();
    return settings;
}

std::optional<platform::Volume> NtfsSettings::mountAt(const std::string& path) const {
    // One trailing slash is dropped, so /mnt/usb/ finds /mnt/usb; the length test keeps / itself.
    std::string wanted = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    std::optional<platform::Volume> found;
    // There is no early exit, because a later entry for the same path must replace an earlier one.
    for (platform::Volume& volume : platform::Volumes::mounted(mountInfoPath, sysRoot))
        if (volume.mountPoint == wanted) found = std::move(volume);
    return found;
}

// The volume's own entry counts too, so 1 means it has no other mount.
std::size_t NtfsSettings::mountsOf(const platform::Volume& volume) const {
    std::size_t mounts = 0;
    for (const platform::Volume& other : platform::Volumes::mounted(mountInfoPath, sysRoot))
        if (other.fileSystemNumber == volume.fileSystemNumber) ++mounts;
    return mounts;
}

std::vector<std::uint64_t> NtfsSettings::mountIds() const {
    std::vector<std::uint64_t> ids;
    for (const platform::Volume& volume : platform::Volumes::mounted(mountInfoPath, sysRoot))
        ids.push_back(volume.mountId);
    return ids;
}

}  // namespace sweepora
