#pragma once
// The few bytes of a kernel figure file (/proc, /sys), read at once: a status view reads several of
// them every second, and a stream per file costs more than the reading.
#include <optional>
#include <string>

namespace platform {

// The file's contents, up to 64 KiB; none when it cannot be opened or read.
std::optional<std::string> readKernelFile(const std::string& path);

}  // namespace platform
