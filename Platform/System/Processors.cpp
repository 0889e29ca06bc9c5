#include "Platform/System/Processors.h"

#include <sched.h>

#include <algorithm>

namespace platform {

int usableProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (::sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
    return std::max(1, CPU_COUNT(&processors));
}

}  // namespace platform
