#pragma once
#include <string>

namespace platform {

// The machine's model name as the firmware gives it (the DMI product name), else the processor
// architecture.
std::string machineModel();

}  // namespace platform
