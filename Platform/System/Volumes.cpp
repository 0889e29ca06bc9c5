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
        if (statvfs(volume.mountPoint.c_str(), &info) == 0) readOnly = readOnly || (info.f_flag & ST_RDONLY);
        volume.writable = !readOnly;
        bool blockDevice = volume.device.rfind("/dev/", 0) == 0;
        volume.removable = blockDevice && isRemovable(sysRoot, majorMinor);
        volume.unmountable = blockDevice && volume.mountPoint != "/";
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

}  // namespace platform
