#pragma once
#include <functional>
#include <memory>

namespace platform {

class Layer;

// Media time for layer animations, read from the dispatch default clock, so that a test's
// ManualClock moves timers and animations together.
class AnimationClock {
public:
    // Seconds since the clock's epoch (CACurrentMediaTime).
    static double now();
    // Ends the animations whose time is up: fires their didStop and removes those that ask for it.
    // The backend calls it each frame; tests call it after advancing the clock.
    static void update();
    // Whether any layer has an animation running (the backend keeps painting while it does).
    static bool hasRunningAnimations();

    static void track(const std::shared_ptr<Layer>& layer);
    // Runs whenever a layer starts an animation: the backend then runs its frame ticker, which it
    // stops once nothing runs, so that an idle application does not wake sixty times a second.
    static void setStartHandler(std::function<void()> handler);
};

}  // namespace platform
