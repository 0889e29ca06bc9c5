#include "Platform/AppKit/AnimationClock.h"

#include <chrono>
#include <vector>

#include "Platform/AppKit/Layer.h"
#include "Platform/Dispatch/Clock.h"

namespace platform {

namespace {
std::vector<std::weak_ptr<Layer>>& tracked() {
    static std::vector<std::weak_ptr<Layer>> layers;
    return layers;
}
std::function<void()>& startHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

double AnimationClock::now() {
    const auto since = Clock::defaultClock()->now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void AnimationClock::setStartHandler(std::function<void()> handler) { startHandler() = std::move(handler); }

void AnimationClock::track(const std::shared_ptr<Layer>& layer) {
    if (startHandler()) startHandler()();
    for (const auto& weak : tracked())
        if (weak.lock() == layer) return;
    tracked().push_back(layer);
}

void AnimationClock::update() {
    const double time = now();
    // Copy: didStop handlers may add animations to other layers.
    const auto layers = tracked();
    for (const auto& weak : layers)
        if (const auto layer = weak.lock()) layer->finishAnimations(time);
    std::erase_if(tracked(), [](const std::weak_ptr<Layer>& weak) {
        const auto layer = weak.lock();
        return !layer || !layer->hasRunningAnimations(AnimationClock::now());
    });
}

bool AnimationClock::hasRunningAnimations() {
    const double time = now();
    for (const auto& weak : tracked())
        if (const auto layer = weak.lock(); layer && layer->hasRunningAnimations(time)) return true;
    return false;
}

}  // namespace platform
