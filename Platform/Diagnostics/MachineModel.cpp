/*
 * Asks for the product name under /sys first, then uname's machine field, and settles for
 * "unknown".
 */
#include "Platform/Diagnostics/MachineModel.h"

#include <sys/utsname.h>

#include "Platform/System/KernelFigures.h"

namespace platform {

std::string machineModel() {
    if (auto name = KernelFigures::productName("/sys"); !name.empty()) return name;
    utsname system{};
    if (uname(&system) == 0) return system.machine;
    return "unknown";
}

}  // namespace platform
