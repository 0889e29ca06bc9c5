/*
 * Asks the kernel about processors and the time spent on them, keeping nothing between calls.
 */
#include "Platform/System/Processors.h"

#include <sched.h>
#include <time.h>

#include <algorithm>

namespace platform {

int usableProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // The call fails when the kernel's mask is larger than cpu_set_t; the answer is then 1.
    if (::sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
    return std::max(1, CPU_COUNT(&processors));
}

std::optional<std::chrono::nanoseconds> processorTimeOf(pid_t process) {
    clockid_t clock{};
    timespec time{};
    // The process may end between the two calls, so both are checked.
    if (::clock_getcpuclockid(process, &clock) != 0 || ::clock_gettime(clock, &time) != 0) return std::nullopt;
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace platform
