#include "App/Service/WiFi/LanSweepNotice.h"

namespace sweepora {

std::string text(SweepNotice notice) {
    switch (notice) {
    case SweepNotice::clampedTo22:
        return "The network is larger than 1,024 addresses: only the 1,024 around this computer were swept.";
    case SweepNotice::deadlineReached:
        return "The sweep took too long and was stopped: the devices found so far are listed.";
    case SweepNotice::alreadyRunning:
        return "A sweep is already running.";
    case SweepNotice::scannerMissing:
        return "The network scanner nmap is not installed: only devices already known are listed.";
    case SweepNotice::noSubnet:
        return "This computer has no IPv4 network to sweep.";
    }
    return {};
}

}  // namespace sweepora
