#include "Platform/System/Volumes.h"

#include <sys/statvfs.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo.
std::string unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool readFlag(const std::string& path) {
    std::ifstream in(path);
    char value = '0';
    return in >> value && value == '1';
}

// A partition's own folder has no "removable" file; its disk (the parent folder) has.
bool isRemovable(const std::string& sysRoot, const std::string& majorMinor) {
    const std::string device = sysRoot + "/dev/block/" + majorMinor;
    return readFlag(device + "/removable") || readFlag(device + "/../removable");
}

}  // namespace

std::string Volume::name() const {
    if (mountPoint == "/") return "/";
    auto slash = mountPoint.find_last_of('/');
    return slash == std::string::npos ? mountPoint : mountPoint.substr(slash + 1);
}

std::vector<Volume> Volumes::mounted() { return mounted("/proc/self/mountinfo", "/sys"); }

std::vector<Volume> Volumes::mounted(const std::string& mountInfoPath, const std::string& sysRoot) {
    std::vector<Volume> volumes;
    std::ifstream in(mountInfoPath);
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        std::istringstream fields(line);
        std::string id, parent, majorMinor, root, mountPoint, options, field;
        if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint >> options)) continue;
        while (fields >> field && field != "-") {
        }
        Volume volume;
        if (!(fields >> volume.fileSystemType >> volume.device)) continue;
        volume.mountPoint = unescape(mountPoint);
        volume.device = unescape(volume.device);
        struct statvfs info {};
        bool readOnly = (',' + options + ',').find(",ro,") != std::string::npos;
        if (statvfs(volume.mountPoint.c_str(), &info) == 0) {
            readOnly = readOnly || (info.f_flag & ST_RDONLY);
            volume.capacity = static_cast<std::int64_t>(info.f_blocks * info.f_frsize);
            volume.available = static_cast<std::int64_t>(info.f_bavail * info.f_frsize);
        }
        volume.writable = !readOnly;
        bool blockDevice = volume.device.rfind("/dev/", 0) == 0;
        volume.removable = blockDevice && isRemovable(sysRoot, majorMinor);
        volume.unmountable = blockDevice && volume.mountPoint != "/";
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

bool Volumes::holdsStorage(const Volume& volume) {
    const auto under = [&](const std::string& folder) {
        return volume.mountPoint == folder || volume.mountPoint.rfind(folder + "/", 0) == 0;
    };
    const std::string& type = volume.fileSystemType;
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "fuse.sshfs") return true;
    if (type == "tmpfs") return under("/media") || under("/mnt") || under("/run/media");
    if (volume.device.rfind("/dev/", 0) != 0) return false;
    if (type == "squashfs") return false;  // snaps and other read-only images
    return !under("/boot") && !under("/snap") && !under("/efi");
}

std::vector<Volume> Volumes::storage(const std::string& mountInfoPath, const std::string& sysRoot) {
    std::vector<Volume> kept;
    for (auto& volume : mounted(mountInfoPath, sysRoot))
        if (holdsStorage(volume)) kept.push_back(std::move(volume));
    return kept;
}

std::optional<Volumes::Space> Volumes::space(const std::string& mountPoint) {
    struct statvfs info {};
    if (statvfs(mountPoint.c_str(), &info) != 0) return std::nullopt;
    return Space{static_cast<std::int64_t>(info.f_blocks * info.f_frsize),
                 static_cast<std::int64_t>(info.f_bavail * info.f_frsize)};
}

}  // namespace platform
