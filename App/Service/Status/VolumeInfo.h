#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/System/Volumes.h"

namespace sweepora {

enum class FileTypeName { Apps, Music, Movie, Picture, Mail, IOS, iCloud, iTunes, Document, Other, Available, Calculating };
// The display text (and string-table key) of a kind.
std::string name(FileTypeName kind);

// One row of a distribution; percent is the share of the capacity as a fraction in 0..1.
struct FileType {
    FileTypeName name;
    std::int64_t bytes = 0;
    double percent = 0;
};

struct FileDistribution {
    std::int64_t capacity = 0;
    std::int64_t available = 0;
    std::vector<FileType> distribution;
    // The used space that no measured row holds.
    std::optional<FileType> other() const;
};

// One mounted volume with its capacity, free space and, for the main volume, the distribution of
// its capacity by kind of content. Everything runs on the main thread; only the folder
// measurements run in the background.
class VolumeInfo : public std::enable_shared_from_this<VolumeInfo> {
public:
    explicit VolumeInfo(const platform::Volume& volume);

    std::optional<std::string> name;
    std::string mountPoint;
    std::string device;
    std::int64_t capacity = 0;  // what users can fill: the size less the blocks kept for root (df's Used + Avail)
    std::int64_t available = 0;
    bool removable = false;
    bool isLocal = true;
    bool isMounted = true;
    std::optional<FileDistribution> fileDistribution;
    bool startCalculating = false;
    static constexpr int calculateModule = 4;

    // The volumes that hold users' files, the one that holds "/" first, read afresh. The mount
    // table also lists the kernel's own file systems (proc, sysfs, cgroups, overlays of snaps), which
    // hold no one's files and are no volumes to show.
    static std::vector<std::shared_ptr<VolumeInfo>> mountedVolumes();
    // The volume that holds "/", kept for the process (its measuring state lives on it) with its
    // space read afresh on every call: space read once would show the free space of the moment the
    // status screens first asked for as long as the application runs. None when the mount table
    // names no "/".
    static std::shared_ptr<VolumeInfo> getMainVolume();
    // Forgets the kept main volume (tests).
    static void reset();

    static FileDistribution initDistributionWithCapacity(std::int64_t capacity, std::int64_t available);
    static double share(std::int64_t bytes, std::int64_t capacity);

    // The rows; the first call starts the folder measurements.
    std::optional<std::vector<FileType>> getDistribution();
    void updateDistribution(FileTypeName kind, std::int64_t size);
    void recalculateFileDistribution();
    void calculatingDistributionForLocalVolume();
    // Capacity and free space now; a volume that is no longer mounted has neither.
    void refresh();

    // The folders whose sizes make the "Apps" row: where applications are installed apart from the
    // operating system's own.
    static std::vector<std::string> applicationFolders();

private:
    void setSpace(std::int64_t capacity, std::int64_t available);
};

}  // namespace sweepora
