#pragma once

#include <functional>
#include <string>

#include "Platform/Dispatch/QoS.h"

namespace platform {

/// What every kind of queue behind a `DispatchQueue` handle does.
class WorkQueue {
public:
    using Block = std::function<void()>;

    WorkQueue(std::string label, QoS qos) : label_(std::move(label)), qos_(qos) {}
    virtual ~WorkQueue() = default;
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    const std::string& label() const { return label_; }
    QoS qos() const { return qos_; }
    virtual bool isMain() const { return false; }
    /// Whether one of this queue's blocks is running on the calling thread, at any depth.
    bool isCurrent() const;

    virtual void async(Block block) = 0;
    virtual void asyncBarrier(Block block) { async(std::move(block)); }
    virtual void sync(Block block) = 0;

protected:
    /// Runs `block` with this queue marked current on the calling thread.
    void runAsCurrent(const Block& block) const;

private:
    const std::string label_;
    const QoS qos_;
};

}  // namespace platform
