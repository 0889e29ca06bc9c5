/*
 * Gives tests a thread-safe record of what their callbacks did, plus the interfaces that clients
 * and listeners agree on. Handlers on connection queues add lines, while the test thread waits for
 * a number of them and then compares a snapshot. A drain queues a block behind earlier work, so a
 * later check can also show that nothing more was recorded.
 */
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/XPC/Connection.h"
#include "Platform/XPC/Interface.h"

namespace xpctest {

using Type = platform::XPCValue::Type;

// Lines that handlers on other queues record, and a bounded wait for them.
class Events {
public:
    void add(std::string line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        changed_.notify_all();
    }
    bool waitFor(std::size_t count, std::chrono::seconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(mutex_);
        // The predicate is tested before sleeping, so lines added before the call count too. Extra
        // lines also satisfy it; false means the time ran out first.
        return changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy, made under the lock, so callers can compare it while handlers keep
        // adding.
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

inline std::shared_ptr<platform::Interface> progressInterface()
{
    auto interface = std::make_shared<platform::Interface>("Progress");
    interface->addMethod("processed:size:", {Type::String, Type::Int64});
    interface->addMethod("finished:", {Type::Int64});
    return interface;
}

inline std::shared_ptr<platform::Interface> serviceInterface()
{
    auto interface = std::make_shared<platform::Interface>("Service");
    interface->addMethod("ping", {}, {Type::String});
    interface->addMethod("echo:", {Type::Dictionary}, {Type::Dictionary});
    interface->addMethod("notify:", {Type::String});
    interface->addMethod("run:progress:", {Type::Dictionary, Type::Object});
    // Index 1 is the second argument, the one declared as Object above.
    interface->setInterfaceForArgument("run:progress:", 1, progressInterface());
    return interface;
}

// Runs `block` on `connection`'s queue and waits for it: everything queued before has run.
inline void drain(const std::shared_ptr<platform::Connection>& connection)
{
    Events done;
    connection->queue().async([&] { done.add("drained"); });
    done.waitFor(1);
}

}  // namespace xpctest
