#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Shell/Start/LaunchRequest.h"
#include "Platform/XPC/PeerCheck.h"

namespace platform {
class Listener;
class ListenerDelegate;
}  // namespace platform

namespace sweepora {

// One running instance per user and product: a later launch hands its request (files, or a service
// on files) to the running one (which shows them, or comes to the front when there are none) and ends.
class InstanceForwarding {
public:
    // Runs on the main queue with what a later launch was asked.
    using Receiver = std::function<void(const LaunchRequest& request)>;

    // Only the same program may connect.
    static platform::PeerRequirement sameProgram();
    // <application support>/<File Name>/instance.sock
    static std::string socketPath();

    InstanceForwarding(std::string socketPath, platform::PeerRequirement requirement);
    ~InstanceForwarding();

    // True when a running instance took the request; false when none answers.
    bool forward(const LaunchRequest& request) const;
    // Starts answering later launches; false when the socket cannot be placed.
    bool listen(Receiver receiver);

private:
    std::string socketPath_;
    platform::PeerRequirement requirement_;
    std::shared_ptr<platform::Listener> listener_;
    std::shared_ptr<platform::ListenerDelegate> acceptor_;
};

}  // namespace sweepora
