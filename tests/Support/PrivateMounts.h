#pragma once
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace testsupport {

// Puts this process, once, in a mount namespace of its own whose mounts propagate nowhere: what a
// test mounts then is in no other process's table, and a mount namespace another process makes
// meanwhile (`unshare -m`) copies none of it; a copy of an NTFS-3G mount would keep its device
// claimed after the test's own unmount. Every thread must share it (the code under test reads
// /proc/self/mountinfo and mounts from worker threads), so it is entered before the first thread
// starts: call it from a namespace-scope initializer. Answers why it could not be, or "".
inline const std::string& privateMounts() {
    static const std::string why = []() -> std::string {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("Threads:") && std::stoi(line.substr(8)) != 1)
                return "a mount namespace of its own needs a process of one thread; this one runs" + line.substr(8);
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("its mounts stay shared: ") + std::strerror(errno);
        return {};
    }();
    return why;
}

}  // namespace testsupport
