#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>

namespace platform {

/// The processors this process may run on: its affinity mask's count (taskset, a container's
/// cpuset), at least 1. hardware_concurrency counts every processor of the machine instead.
int usableProcessors();

/// The processor time `process` has taken, all its threads'; nothing once it has ended and been
/// reaped.
std::optional<std::chrono::nanoseconds> processorTimeOf(pid_t process);

}  // namespace platform
