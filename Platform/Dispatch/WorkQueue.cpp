#include "Platform/Dispatch/WorkQueue.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The queues whose blocks the calling thread is inside, innermost last.
thread_local std::vector<const WorkQueue*> currentQueues;

}  // namespace

bool WorkQueue::isCurrent() const {
    return std::find(currentQueues.begin(), currentQueues.end(), this) != currentQueues.end();
}

void WorkQueue::runAsCurrent(const Block& block) const {
    struct Scope {
        explicit Scope(const WorkQueue* queue) { currentQueues.push_back(queue); }
        ~Scope() { currentQueues.pop_back(); }
    } scope(this);
    block();
}

}  // namespace platform
