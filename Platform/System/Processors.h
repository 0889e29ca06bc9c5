#pragma once

namespace platform {

/// The processors this process may run on: its affinity mask's count (taskset, a container's
/// cpuset), at least 1. hardware_concurrency counts every processor of the machine instead.
int usableProcessors();

}  // namespace platform
