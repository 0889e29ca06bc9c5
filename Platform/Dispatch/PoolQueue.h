#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "Platform/Dispatch/WorkQueue.h"

namespace platform {

/// A queue whose blocks run on the shared pool: serial (one block at a time, in order),
/// concurrent (side by side; barriers run alone) or global (concurrent, no barriers, no
/// bookkeeping). `sync` runs the block on the calling thread once the queue admits it.
class PoolQueue : public WorkQueue, public std::enable_shared_from_this<PoolQueue> {
public:
    enum class Kind { serial, concurrent, global };

    PoolQueue(std::string label, QoS qos, Kind kind) : WorkQueue(std::move(label), qos), kind_(kind) {}

    void async(Block block) override;
    void asyncBarrier(Block block) override;
    void sync(Block block) override;

private:
    // Handed to a `sync` caller when the queue admits its block.
    struct Turn {
        std::mutex mutex;
        std::condition_variable granted;
        bool isGranted = false;
    };
    struct Item {
        Block block;
        bool barrier = false;
        std::shared_ptr<Turn> turn;  // set for a sync caller waiting its turn
    };

    void enqueue(Item item);
    bool exclusive(const Item& item) const { return kind_ == Kind::serial || item.barrier; }
    void startReadyLocked();
    void startLocked(Item item, bool exclusive);
    void finished(bool exclusive);

    const Kind kind_;
    std::mutex mutex_;
    std::deque<Item> items_;
    int running_ = 0;            // non-exclusive blocks running
    bool exclusiveRunning_ = false;
};

}  // namespace platform
