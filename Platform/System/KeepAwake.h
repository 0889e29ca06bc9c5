#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Keeps the machine awake (no idle sleep, no suspend) while it lives. Linux has no caffeinate: the
// login manager's inhibitor lock, held by a systemd-inhibit child, does its work. The lock is counted as held only once the
// program it runs has started, which systemd-inhibit does after taking the lock. The child ends
// with the object, after its duration, and with this process (it is told when its parent dies,
// and its input closes), so a lock never outlives its owner.
class KeepAwake {
public:
    struct Events {
        // Called once on a thread of the object's own, each may be empty.
        std::function<void()> held;
        // The lock could not be taken (no login manager, no program): what the program said.
        std::function<void(const std::string& why)> failed;
        // The lock was held and is given up (its duration ran out, or it was stopped).
        std::function<void()> ended;
    };

    // Starts holding the lock with the program at `inhibitPath` for `duration` (none: until
    // stopped).
    static std::unique_ptr<KeepAwake> start(const std::string& inhibitPath,
                                            std::optional<std::chrono::seconds> duration, Events events);
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    // Ends the child and waits for it; the events of its end still come. Safe to call again.
    void stop();

    struct Child;

private:
    explicit KeepAwake(std::shared_ptr<Child> child) : child_(std::move(child)) {}
    std::shared_ptr<Child> child_;
};

}  // namespace platform
