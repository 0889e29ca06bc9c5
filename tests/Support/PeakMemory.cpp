#include "tests/Support/PeakMemory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

// A field of /proc/self/status in bytes ("VmRSS:   1234 kB").
long long statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return 0;
}

}  // namespace

std::optional<long long> peakBytesOf(const std::function<void()>& work, long long capBytes) {
    // Resets the peak resident size to the present one.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) {
        ADD_FAILURE() << "the peak resident size cannot be reset";
        return std::nullopt;
    }
    const long long started = statusBytes("VmRSS");
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit capped = before;
    capped.rlim_cur = static_cast<rlim_t>(statusBytes("VmSize") + capBytes);
    if (::setrlimit(RLIMIT_AS, &capped) != 0) ADD_FAILURE() << "the address space cannot be capped";
#endif
    bool done = false;
    try {
        work();
        done = true;
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    ::setrlimit(RLIMIT_AS, &before);
    if (!done) return std::nullopt;
    return statusBytes("VmHWM") - started;
}

}  // namespace testsupport
