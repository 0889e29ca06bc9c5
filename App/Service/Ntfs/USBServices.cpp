#include "App/Service/Ntfs/USBServices.h"

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "Platform/System/ProcessTable.h"

#include <sstream>

namespace sweepora {

namespace {

constexpr std::string_view devices = "/dev/";

std::int64_t freeBytes(const std::string& mountPath) {
    const auto space = platform::Volumes::space(mountPath);
    return space ? space->available : 0;
}

// Whether a process of root's runs NTFS-3G on `device`: what serves a FUSE block mount, which only
// root can make, so no user can pass another file system off as NTFS-3G's.
bool servedByNtfs3g(const std::string& device) {
    for (const auto& process : platform::ProcessTable::list("/proc")) {
        if (process.uid != 0 || (process.name != "ntfs-3g" && process.name != "mount.ntfs-3g" &&
                                 process.name != "lowntfs-3g" && process.name != "mount.lowntfs-3g"))
            continue;
        std::istringstream arguments(process.commandLine);
        for (std::string argument; arguments >> argument;)
            if (argument == device) return true;
    }
    return false;
}

}  // namespace

bool USBServices::isNtfs(const platform::Volume& volume) {
    if (!volume.device.starts_with(devices)) return false;
    if (volume.fileSystemType == "ntfs" || volume.fileSystemType == "ntfs3") return true;
    if (volume.fileSystemType != "fuseblk") return false;
    // A person cannot read a stock device node (root's and the disk group's): udev's probe says
    // what the device holds, and where udev knows nothing, the program that mounted it.
    const std::string probed = platform::Volumes::udevFileSystemType(volume.fileSystemNumber);
    return probed.empty() ? servedByNtfs3g(volume.device) : probed == "ntfs";
}

std::vector<USBModelsPtr> USBServices::getNTFSInfo() { return getNTFSInfo(platform::Volumes::mounted()); }

std::vector<USBModelsPtr> USBServices::getNTFSInfo(const std::vector<platform::Volume>& volumes) {
    std::vector<USBModelsPtr> disks;
    for (const auto& volume : volumes) {
        if (!isNtfs(volume) || volume.device.size() == devices.size()) continue;
        disks.push_back(std::make_shared<USBModels>(volume.mountPoint, volume.device.substr(devices.size()),
                                                    nameOf(volume), "SD", freeBytes(volume.mountPoint),
                                                    getDiskFile(volume.mountPoint)));
    }
    return disks;
}

std::string USBServices::nameOf(const platform::Volume& volume) {
    const std::string label = platform::Volumes::udevLabel(volume.fileSystemNumber);
    return label.empty() ? volume.name() : label;
}

std::string USBServices::getDevInfo(const std::string& mountPath) {
    for (const auto& volume : platform::Volumes::mounted())
        if (volume.mountPoint == mountPath && volume.device.starts_with(devices))
            return volume.device.substr(devices.size());
    return "";
}

std::vector<DetailInfoPtr> USBServices::getDiskFile(const std::string& folder) {
    std::vector<DetailInfoPtr> items;
    platform::DirectoryEnumerator walk(folder, {.skipsHiddenFiles = true, .skipsSubdirectoryDescendants = true});
    while (auto entry = walk.nextObject()) {
        // Linux records no creation date of a volume, so each item shows its own last change.
        items.push_back(DetailInfo::make({
            .findex = static_cast<std::int64_t>(items.size()),
            .title = entry->values.name,
            .kind = DetailKind::ntfs,
            .date = entry->values.modificationDate,
            .url = NodeURL(platform::URL::fileURLWithPath(entry->path)),
            .scanned = platform::ItemIdentity::of(entry->values),
        }));
    }
    return items;
}

const std::vector<USBModelsPtr>& USBServices::getNTFSFolderInfo(std::size_t row,
                                                                const std::vector<USBModelsPtr>& usbModels) {
    if (row >= usbModels.size()) return usbModels;
    const std::string mountPoint = platform::Locations::ntfsMountPoint();
    const bool mounted = !getDevInfo(mountPoint).empty();
    usbModels[row]->size = mounted ? freeBytes(mountPoint) : 0;
    usbModels[row]->files = mounted ? getDiskFile(mountPoint) : std::vector<DetailInfoPtr>{};
    return usbModels;
}

}  // namespace sweepora
