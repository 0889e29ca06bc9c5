#include "Platform/Diagnostics/MachineModel.h"

#include <sys/utsname.h>

#include <fstream>

namespace platform {

std::string machineModel() {
    std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (file && std::getline(file, name) && !name.empty()) return name;
    utsname system{};
    if (uname(&system) == 0) return system.machine;
    return "unknown";
}

}  // namespace platform
