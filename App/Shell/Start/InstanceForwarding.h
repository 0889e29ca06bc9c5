#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/XPC/PeerCheck.h"

namespace platform {
class Listener;
class ListenerDelegate;
}  // namespace platform

namespace sweepora {

// One running instance per user and product: a later launch hands the files it was given to the
// running one (which shows them, or comes to the front when there are none) and ends.
class InstanceForwarding {
public:
    // Runs on the main queue with the files a later launch was given.
    using Receiver = std::function<void(const std::vector<std::string>& files)>;

    // Only the same program may connect.
    static platform::PeerRequirement sameProgram();
    // <application support>/<File Name>/instance.sock
    static std::string socketPath();

    InstanceForwarding(std::string socketPath, platform::PeerRequirement requirement);
    ~InstanceForwarding();

    // True when a running instance took the files; false when none answers.
    bool forward(const std::vector<std::string>& files) const;
    // Starts answering later launches; false when the socket cannot be placed.
    bool listen(Receiver receiver);

private:
    std::string socketPath_;
    platform::PeerRequirement requirement_;
    std::shared_ptr<platform::Listener> listener_;
    std::shared_ptr<platform::ListenerDelegate> acceptor_;
};

}  // namespace sweepora
