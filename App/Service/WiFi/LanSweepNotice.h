#pragma once
#include <string>
#include <vector>

namespace sweepora {

// What a sweep of the local network has to tell besides its hosts.
enum class SweepNotice {
    clampedTo22,     // the subnet is larger than a /22: only this Mac's own /22 was swept
    deadlineReached, // the scanner was stopped at the sweep's deadline
    alreadyRunning,  // another sweep was running: this one did not start
    scannerMissing,  // the network scanner is not installed: only known neighbours are listed
    noSubnet,        // no IPv4 interface with a broadcast address: nothing was swept
};

// The fixed English text of a notice.
std::string text(SweepNotice notice);

}  // namespace sweepora
