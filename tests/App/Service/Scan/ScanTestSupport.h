#pragma once
#include "Platform/Dispatch/DispatchQueue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace scantest {

using namespace std::chrono_literals;

// Runs the main queue until `predicate` holds (bounded), then a little longer so that a second,
// unexpected callback would be seen too.
inline bool pumpUntil(const std::function<bool()>& predicate) {
    bool held = platform::DispatchQueue::pumpMainUntil(predicate, 10s);
    platform::DispatchQueue::pumpMainUntil([] { return false; }, 20ms);
    return held;
}

// Drains what is already queued on the main queue.
inline void drainMain() { platform::DispatchQueue::pumpMainUntil([] { return false; }, 20ms); }

// For a child process of a death test: become the unprivileged user, so permission checks bite even
// when the tests run as root. Returns false when the switch failed.
inline bool becomeNobody() { return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() == 65534; }

// Lets other users reach everything under `folder` (mkdtemp makes it 0700).
inline void openUp(const std::string& folder) { chmod(folder.c_str(), 0755); }

}  // namespace scantest
