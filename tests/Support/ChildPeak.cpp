/*
 * Measures the work in a forked child, so its allocations and failures stay out of the calling
 * process. The growth comes back through a pipe as one raw number, which counts only if the child
 * also exits with 0.
 */
#include "tests/Support/ChildPeak.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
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
    int answer[2];
    if (::pipe(answer) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(answer[0]);
        const long long started = statusBytes("VmRSS");
#if !defined(__SANITIZE_ADDRESS__)
        // The cap comes on top of what is already mapped: 200 MiB with a cap of 1024 MiB gives a
        // limit of 1224 MiB.
        const auto most = static_cast<rlim_t>(statusBytes("VmSize") + capBytes);
        const rlimit space{most, most};
        if (::setrlimit(RLIMIT_AS, &space) != 0) ::_exit(2);
#endif
        // An exception must not unwind into the child's copy of the caller's stack.
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in KiB: a peak of 61440 after a start at 52428800 bytes gives
        // 10485760.
        const long long grown = usage.ru_maxrss * 1024LL - started;
        const bool told = ::write(answer[1], &grown, sizeof grown) == sizeof grown;
        ::_exit(told ? 0 : 4);
    }
    ::close(answer[1]);
    long long grown = 0;
    // With the parent's write end closed, a child that ends without writing gives end of file
    // here, not an endless wait.
    const bool read = ::read(answer[0], &grown, sizeof grown) == sizeof grown;
    ::close(answer[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return grown;
}

}  // namespace testsupport
