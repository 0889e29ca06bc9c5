#include "tests/Support/PeakMemory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The allocator's hooks (sanitizer/allocator_interface.h, which this compiler does not ship).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, std::size_t),
                                              void (*freed)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace testsupport {

namespace {

// Runs `work`: whether it ended without running out of memory or throwing; what it threw is a
// test failure.
bool ran(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    return false;
}

#if defined(__SANITIZE_ADDRESS__)

// Under the address sanitizer the resident size also holds its shadow of the memory in use and the
// freed blocks it keeps from reuse (a quarantine of up to 256 MB): what the work makes resident is
// then what it holds allocated at its peak, followed through the allocator's hooks.
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakHeldBytes{0};

void allocated(const volatile void*, std::size_t size) {
    const long long now = heldBytes += static_cast<long long>(size);
    long long peak = peakHeldBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakHeldBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
}

void freed(const volatile void* block) { heldBytes -= static_cast<long long>(__sanitizer_get_allocated_size(block)); }

#else

// A field of /proc/self/status in bytes ("VmRSS:   1234 kB").
long long statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return 0;
}

#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

std::optional<long long> peakBytesOf(const std::function<void()>& work, long long /*capBytes*/) {
    // Its shadow makes the sanitizer's address space far larger than any cap.
    static const bool followed = __sanitizer_install_malloc_and_free_hooks(&allocated, &freed) != 0;
    if (!followed) {
        ADD_FAILURE() << "the allocator cannot be followed";
        return std::nullopt;
    }
    const long long started = heldBytes.load();
    peakHeldBytes = started;
    if (!ran(work)) return std::nullopt;
    return peakHeldBytes.load() - started;
}

#else

std::optional<long long> peakBytesOf(const std::function<void()>& work, long long capBytes) {
    // Resets the peak resident size to the present one.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) {
        ADD_FAILURE() << "the peak resident size cannot be reset";
        return std::nullopt;
    }
    const long long started = statusBytes("VmRSS");
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    rlimit capped = before;
    capped.rlim_cur = static_cast<rlim_t>(statusBytes("VmSize") + capBytes);
    if (::setrlimit(RLIMIT_AS, &capped) != 0) ADD_FAILURE() << "the address space cannot be capped";
    const bool done = ran(work);
    ::setrlimit(RLIMIT_AS, &before);
    if (!done) return std::nullopt;
    return statusBytes("VmHWM") - started;
}

#endif

}  // namespace testsupport
