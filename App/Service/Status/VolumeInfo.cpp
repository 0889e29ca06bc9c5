/*
 * Describes mounted volumes and splits the main volume's capacity into kinds of content. The
 * distribution starts with a "Calculating" row for all used space and an "Available" row;
 * getDistribution() starts the folder measurements once, and each result adds a row through
 * updateDistribution() and shrinks the remainder. When the expected rows are there, the remainder
 * is renamed "Other". Measurements sum up on a background queue but deliver on the main queue, so
 * the rows are changed without a lock.
 */
#include "App/Service/Status/VolumeInfo.h"

#include <algorithm>
#include <filesystem>

#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Status/StatusSources.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

// Returns a reference to the one shared pointer, so getMainVolume() can fill it and reset() can
// empty it. Running measurements hold their own pointer, so a reset does not destroy the volume
// under them.
std::shared_ptr<VolumeInfo>& mainVolume() {
    static std::shared_ptr<VolumeInfo> volume;
    return volume;
}

std::optional<platform::Volume> mountedAt(const std::string& mountPoint) {
    for (auto& volume : platform::Volumes::mounted(StatusSources::mountInfo(), StatusSources::roots().sys))
        if (volume.mountPoint == mountPoint) return volume;
    return std::nullopt;
}

// Decided by exclusion: storage whose device is no path under /dev/ and that is not held in
// memory. A device such as "server:/export" counts as network.
bool isNetwork(const platform::Volume& volume) {
    return volume.device.rfind("/dev/", 0) != 0 && volume.fileSystemType != "tmpfs" &&
           platform::Volumes::holdsStorage(volume);
}

// Sums folder sizes on a global queue and hands the total to the main queue.
void measure(std::vector<std::string> folders, std::function<void(std::int64_t)> done) {
    // Both arguments are moved into the closure because it outlives this call.
    platform::DispatchQueue::global().async([folders = std::move(folders), done = std::move(done)] {
        std::int64_t total = 0;
        for (const auto& folder : folders) total += FolderInfo::getFolderSize(platform::URL::fileURLWithPath(folder));
        platform::DispatchQueue::main().async([done, total] { done(total); });
    });
}

}  // namespace

std::string name(FileTypeName kind) {
    switch (kind) {
        case FileTypeName::Apps: return "Apps";
        case FileTypeName::Music: return "Music";
        case FileTypeName::Movie: return "Movie";
        case FileTypeName::Picture: return "Picture";
        case FileTypeName::Mail: return "Mail";
        case FileTypeName::IOS: return "iOS Backup";
        case FileTypeName::iCloud: return "iCloud";
        case FileTypeName::iTunes: return "iTunes";
        case FileTypeName::Document: return "Document";
        case FileTypeName::Other: return "Other";
        case FileTypeName::Available: return "Available";
        case FileTypeName::Calculating: return "Calculating";
    }
    return "Other";
}

// A capacity of 0 gives 0 and avoids the division; the clamp keeps a row from exceeding the whole
// when sizes and capacity were read at different times.
double VolumeInfo::share(std::int64_t bytes, std::int64_t capacity) {
    if (capacity <= 0) return 0;
    return std::clamp(static_cast<double>(bytes) / static_cast<double>(capacity), 0.0, 1.0);
}

// The Available row is subtracted too. With a capacity of 100, 40 available and 25 in Apps, 35
// remain. The result can be negative when measured folders exceed the used space, for instance if
// they lie on another volume; recalculateFileDistribution() raises it to 0.
std::optional<FileType> FileDistribution::other() const {
    std::int64_t bytes = capacity;
    for (const auto& row : distribution)
        if (row.name != FileTypeName::Calculating) bytes -= row.bytes;
    return FileType{FileTypeName::Other, bytes, VolumeInfo::share(bytes, capacity)};
}

// Members are initialised in the order of their declaration, so `capacity` is already reduced by
// the reserved blocks when fileDistribution is built from it. Moving fileDistribution ahead of it
// in the class would read an unset value.
VolumeInfo::VolumeInfo(const platform::Volume& volume)
    : name(volume.name()),
      mountPoint(volume.mountPoint),
      device(volume.device),
      capacity(volume.capacity - volume.reserved),
      available(volume.available),
      removable(volume.removable),
      isLocal(!isNetwork(volume)),
      fileDistribution(initDistributionWithCapacity(capacity, volume.available)) {}

std::vector<std::shared_ptr<VolumeInfo>> VolumeInfo::mountedVolumes() {
    std::vector<std::shared_ptr<VolumeInfo>> volumes;
    for (const auto& volume : platform::Volumes::mounted(StatusSources::mountInfo(), StatusSources::roots().sys)) {
        // The root goes to the front wherever the mount table lists it, and without the storage
        // test; the others keep the table's order.
        if (volume.mountPoint == "/")
            volumes.insert(volumes.begin(), std::make_shared<VolumeInfo>(volume));
        else if (platform::Volumes::holdsStorage(volume))
            volumes.push_back(std::make_shared<VolumeInfo>(volume));
    }
    return volumes;
}

std::shared_ptr<VolumeInfo> VolumeInfo::getMainVolume() {
    auto& volume = mainVolume();
    // A kept volume is returned even after it was unmounted, then with no space. If no "/" was
    // found, nothing is kept and the next call searches again.
    if (volume) {
        volume->refresh();
        return volume;
    }
    if (const auto root = mountedAt("/")) volume = std::make_shared<VolumeInfo>(*root);
    return volume;
}

void VolumeInfo::reset() { mainVolume().reset(); }

FileDistribution VolumeInfo::initDistributionWithCapacity(std::int64_t capacity, std::int64_t available) {
    const std::int64_t used = std::max<std::int64_t>(capacity - available, 0);
    return {capacity,
            available,
            {{FileTypeName::Calculating, used, share(used, capacity)},
             {FileTypeName::Available, available, share(available, capacity)}}};
}

// Returns a copy, so rows a caller holds do not change when a measurement arrives; it has to ask
// again to see the new ones.
std::optional<std::vector<FileType>> VolumeInfo::getDistribution() {
    if (!fileDistribution) return std::nullopt;
    if (!startCalculating) {
        calculatingDistributionForLocalVolume();
        startCalculating = true;
    }
    return fileDistribution->distribution;
}

void VolumeInfo::updateDistribution(FileTypeName kind, std::int64_t size) {
    if (!fileDistribution) return;
    auto& rows = fileDistribution->distribution;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const FileType& r) { return r.name == kind; });
    if (row != rows.end()) {
        row->bytes = size;
        row->percent = share(size, fileDistribution->capacity);
        return;
    }
    // A new kind takes its bytes out of the remainder, so the remainder must be worked out again
    // after the row is added.
    rows.push_back({kind, size, share(size, fileDistribution->capacity)});
    recalculateFileDistribution();
}

void VolumeInfo::recalculateFileDistribution() {
    if (!fileDistribution) return;
    auto& rows = fileDistribution->distribution;
    const auto rest = fileDistribution->other();
    // The four rows are the two initial ones plus Apps and iOS; another measurement needs
    // calculateModule raised, or the remainder is renamed too early. From 60 Calculating and 40
    // Available, Apps with 25 leaves 35, and iOS with 5 leaves 30, now called Other.
    const bool complete = static_cast<int>(rows.size()) == calculateModule;
    for (auto& row : rows) {
        if (row.name == FileTypeName::Calculating) {
            row.bytes = std::max<std::int64_t>(rest->bytes, 0);
            if (complete) row.name = FileTypeName::Other;
        }
        row.percent = share(row.bytes, fileDistribution->capacity);
    }
}

// The sizes are simply added up, so a folder lying inside another one here would be counted twice.
std::vector<std::string> VolumeInfo::applicationFolders() {
    using platform::Locations;
    return {Locations::systemPath("/opt"), Locations::systemPath("/var/lib/flatpak/app"),
            Locations::systemPath("/var/lib/snapd/snaps"), Locations::applicationSupport() + "/flatpak/app",
            Locations::home() + "/Applications"};
}

void VolumeInfo::calculatingDistributionForLocalVolume() {
    if (!fileDistribution || fileDistribution->distribution.empty()) return;
    // Keeps the volume alive until the results arrive. It requires that a shared_ptr already owns
    // the object; otherwise shared_from_this() throws.
    const auto self = shared_from_this();
    measure(applicationFolders(), [self](std::int64_t size) {
        SWEEPORA_SYSLOG(debug, "THE Apps SIZE IS " + std::to_string(size));
        self->updateDistribution(FileTypeName::Apps, size);
    });
    const std::string backups = platform::Locations::deviceBackups();
    const auto doneIOS = [self](std::int64_t size) {
        SWEEPORA_SYSLOG(debug, "THE IOS SIZE IS " + std::to_string(size));
        self->updateDistribution(FileTypeName::IOS, size);
    };
    std::error_code error;
    // The error_code overload reports a failure as false instead of throwing. A size of 0 is still
    // delivered, since without the iOS row the count never reaches calculateModule and
    // "Calculating" would stay. That delivery happens at once, within this call.
    if (std::filesystem::is_directory(backups, error))
        measure({backups}, doneIOS);
    else
        doneIOS(0);
}

void VolumeInfo::setSpace(std::int64_t newCapacity, std::int64_t newAvailable) {
    capacity = newCapacity;
    available = newAvailable;
    if (!fileDistribution) return;
    fileDistribution->capacity = capacity;
    fileDistribution->available = available;
    auto& rows = fileDistribution->distribution;
    std::int64_t measured = 0;
    // The first pass must finish before the second, which needs the full sum. With a capacity of
    // 100, 50 available, 25 in Apps and 5 in iOS, 20 are left for the remainder.
    for (auto& row : rows) {
        if (row.name == FileTypeName::Available) row.bytes = available;
        if (row.name != FileTypeName::Calculating && row.name != FileTypeName::Other) measured += row.bytes;
    }
    // The rest of the used space stays with the one row that holds it, whatever it is called now.
    for (auto& row : rows) {
        if (row.name == FileTypeName::Calculating || row.name == FileTypeName::Other)
            row.bytes = std::max<std::int64_t>(capacity - measured, 0);
        row.percent = share(row.bytes, capacity);
    }
}

void VolumeInfo::refresh() {
    isMounted = platform::Volumes::isMounted(StatusSources::mountInfo(), mountPoint, device);
    const auto space = isMounted ? platform::Volumes::space(mountPoint) : std::nullopt;
    // Subtracts the reserved blocks just as the constructor does, so the capacity does not jump
    // between the first reading and later ones.
    setSpace(space ? space->capacity - space->reserved : 0, space ? space->available : 0);
}

}  // namespace sweepora
