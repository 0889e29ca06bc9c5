/*
 * Gives callers a light handle over a `WorkQueue`: the factories choose the main run loop, one of
 * five lasting global queues or a new pool queue, and the other methods pass the call on. Copies
 * share the same implementation pointer, which is also what equality compares. The static
 * functions at the end work on the main queue, whose draining runs its blocks.
 */
#include "Platform/Dispatch/DispatchQueue.h"

#include <array>

#include "Platform/Dispatch/Clock.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/PoolQueue.h"
#include "Platform/Dispatch/ThreadPool.h"

namespace platform {
namespace {

std::shared_ptr<WorkQueue> makeGlobal(QoS qos) {
    // Indexed by the numeric value of `qos`, so the names must stay in the order of the enum,
    // whose values have to lie between 0 and 4.
    static constexpr std::array<const char*, 5> names = {"userInteractive", "userInitiated", "default", "utility",
                                                         "background"};
    return std::make_shared<PoolQueue>(std::string("global.") + names[static_cast<std::size_t>(qos)], qos,
                                       PoolQueue::Kind::global);
}

}  // namespace

DispatchQueue DispatchQueue::main() {
    // The run loop lives for the whole process; the handle must not delete it. Neither handle here is
    // ever destroyed: pool threads still reach for them while the process runs its exit handlers.
    static const auto* queue = new std::shared_ptr<WorkQueue>(&MainQueue::shared(), [](WorkQueue*) {});
    // The handle returned is a copy of the same pointer, so two calls to `main()` compare equal.
    return DispatchQueue(*queue);
}

DispatchQueue DispatchQueue::global(QoS qos) {
    // Built once, on the first call, which the language makes thread-safe. The entries follow the
    // enum's values, because the lookup below uses `qos` as the index; a new level needs a place
    // both here and among the names.
    static const auto* queues = new std::array<std::shared_ptr<WorkQueue>, 5>{
        makeGlobal(QoS::userInteractive), makeGlobal(QoS::userInitiated), makeGlobal(QoS::default_),
        makeGlobal(QoS::utility), makeGlobal(QoS::background)};
    return DispatchQueue((*queues)[static_cast<std::size_t>(qos)]);
}

// Makes a new queue at each call: equal labels do not give the same queue.
DispatchQueue DispatchQueue::serial(std::string label, QoS qos) {
    return DispatchQueue(std::make_shared<PoolQueue>(std::move(label), qos, PoolQueue::Kind::serial));
}

DispatchQueue DispatchQueue::concurrent(std::string label, QoS qos) {
    return DispatchQueue(std::make_shared<PoolQueue>(std::move(label), qos, PoolQueue::Kind::concurrent));
}

const std::string& DispatchQueue::label() const { return impl_->label(); }
QoS DispatchQueue::qos() const { return impl_->qos(); }
bool DispatchQueue::isMain() const { return impl_->isMain(); }
bool DispatchQueue::isCurrent() const { return impl_->isCurrent(); }

void DispatchQueue::async(Block block) const { impl_->async(std::move(block)); }
void DispatchQueue::sync(Block block) const { impl_->sync(std::move(block)); }
void DispatchQueue::asyncBarrier(Block block) const { impl_->asyncBarrier(std::move(block)); }

void DispatchQueue::asyncAfter(Duration delay, Block block, std::shared_ptr<Clock> clock) const {
    if (!clock) clock = Clock::defaultClock();
    // The deadline is computed from the same clock that will deliver the block, so a manual clock
    // measures the delay in its own time.
    clock->schedule(clock->now() + delay, *this, std::move(block));
}

bool DispatchQueue::isMainThread() { return MainQueue::isMainThread(); }
void DispatchQueue::setMainWakeHandler(std::function<void()> wake) { MainQueue::shared().setWakeHandler(std::move(wake)); }
std::size_t DispatchQueue::drainMain() { return MainQueue::shared().drain(); }
void DispatchQueue::runMain() { MainQueue::shared().run(); }
void DispatchQueue::stopMain() { MainQueue::shared().stop(); }

bool DispatchQueue::pumpMainUntil(const std::function<bool()>& predicate, Duration timeout) {
    return MainQueue::shared().pumpUntil(predicate, timeout);
}

bool DispatchQueue::finishWork(Duration timeout) {
    // Pumps the main queue instead of merely sleeping, so pool blocks that wait for a main block
    // can finish. Idleness is judged for the whole shared pool, not for one queue.
    return MainQueue::shared().pumpUntil([] { return ThreadPool::shared().isIdle(); }, timeout);
}

}  // namespace platform
