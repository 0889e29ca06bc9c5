#pragma once
#include <memory>
#include <optional>

#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace platform {
class View;
}

namespace sweepora {

// The busy ring of the alternate skin's scan screens: while a scan runs the ring turns about its
// centre, once every five seconds, and fades in by a tenth every 10 ms; when the scan ends it stops
// turning and fades out by a tenth every 50 ms. Each fade is a timer on a global queue whose steps
// run on the main queue; a fade ends the other one, so a scan that ends at once leaves no ring in
// sight. Main thread only.
class ScanRingAnimator : public std::enable_shared_from_this<ScanRingAnimator> {
public:
    static constexpr const char* animationKey = "rotaionAnimation";
    static constexpr double turnSeconds = 5.0;
    static constexpr double alphaStep = 0.1;

    static std::shared_ptr<ScanRingAnimator> make(std::weak_ptr<platform::View> ring);

    // Restarts the turn from a full turn and fades in (a fade-in already running goes on).
    void startAnimation();
    // Stops the turn and fades out.
    void stopAnimation();
    // One step of each fade (what the timers run).
    void showRotationViewAlpha();
    void hideRotationViewAlpha();

    bool fadingIn() const { return startTimer_.has_value(); }
    bool fadingOut() const { return endTimer_.has_value(); }
    bool turning() const;

private:
    explicit ScanRingAnimator(std::weak_ptr<platform::View> ring) : ring_(std::move(ring)) {}
    std::optional<platform::DispatchSourceTimer> every(std::chrono::milliseconds interval,
                                                       void (ScanRingAnimator::*step)());

    std::weak_ptr<platform::View> ring_;
    std::optional<platform::DispatchSourceTimer> startTimer_;
    std::optional<platform::DispatchSourceTimer> endTimer_;
};

}  // namespace sweepora
