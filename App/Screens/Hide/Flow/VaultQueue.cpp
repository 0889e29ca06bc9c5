/*
 * Passes two closures through one serial queue, made on the first call, and on to the main queue.
 */
#include "App/Screens/Hide/Flow/VaultQueue.h"

#include "App/Service/Hide/HideService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::vaultqueue {

void run(std::function<void()> work, std::function<void()> then) {
    static const auto queue = platform::DispatchQueue::serial("vault steps", platform::QoS::userInitiated);
    queue.async([work = std::move(work), then = std::move(then)] {
        {
            // The inner block ends the step before `then` is queued.
            const HideService::Step step;
            work();
        }
        platform::DispatchQueue::main().async(then);
    });
}

}  // namespace sweepora::vaultqueue
