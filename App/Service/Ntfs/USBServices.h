#pragma once
#include <string>
#include <vector>

#include "App/Service/Ntfs/USBModels.h"
#include "App/Service/Scan/Service.h"
#include "Platform/System/Volumes.h"

namespace sweepora {

/// Finds the mounted NTFS volumes. Nothing is cached: every call reads the mount table afresh.
class USBServices : public Service {
public:
    /// The mounted NTFS volumes on block devices, in mount-table order.
    static std::vector<USBModelsPtr> getNTFSInfo();
    /// The same among `volumes`.
    static std::vector<USBModelsPtr> getNTFSInfo(const std::vector<platform::Volume>& volumes);
    /// Whether a mount is an NTFS volume: mounted as ntfs or ntfs3, or through FUSE from a block
    /// device that udev's database says holds NTFS, or, where udev knows nothing of the device,
    /// that NTFS-3G serves. Linux names a mount by the driver that made it, not by what the disk
    /// holds: "ntfs" and "ntfs3" for the kernel's drivers, "fuseblk" for NTFS-3G and any other FUSE
    /// block mount.
    static bool isNtfs(const platform::Volume& volume);
    /// The name shown for a volume: its file system's label, as udev's probe found it (what the
    /// desktop names its mount folder after), else its mount folder's name. The NTFS tool's
    /// writable mount keeps the stick's own name so.
    static std::string nameOf(const platform::Volume& volume);
    /// The device name (under /dev) of the volume mounted at `mountPath`; empty when none is.
    static std::string getDevInfo(const std::string& mountPath);
    /// The visible items directly in `folder`, each of kind ntfs.
    static std::vector<DetailInfoPtr> getDiskFile(const std::string& folder);
    /// Refreshes the entry at `row` from the writable mount point; returns `usbModels` itself.
    static const std::vector<USBModelsPtr>& getNTFSFolderInfo(std::size_t row, const std::vector<USBModelsPtr>& usbModels);
};

}  // namespace sweepora
