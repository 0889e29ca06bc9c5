#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace platform {

enum class TimingFunction { linear, easeIn, easeOut, easeInEaseOut, default_ };
enum class FillMode { removed, forwards, backwards, both };

// A keyed animation of one numeric layer property ("opacity", "strokeEnd", "strokeStart",
// "transform.rotation.z", "shadowOpacity", "cornerRadius"). Times are seconds on AnimationClock.
struct Animation {
    std::string keyPath;
    std::optional<double> fromValue;  // none: the model value
    std::optional<double> toValue;    // none: fromValue + byValue, else the model value
    std::optional<double> byValue;
    double duration = 0.25;
    double beginTime = 0;  // 0: the moment it is added
    double repeatCount = 0;  // 0 plays once; infinity repeats forever
    bool autoreverses = false;
    bool isRemovedOnCompletion = true;
    FillMode fillMode = FillMode::removed;
    TimingFunction timingFunction = TimingFunction::default_;
    // Called once when the animation ends (true) or is removed before its end (false).
    std::function<void(bool finished)> didStop;

    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    // Total active time, repeats and reversals included.
    double activeDuration() const;
    // Value at `time` for a layer whose model value is `model`; none when it no longer applies.
    std::optional<double> valueAt(double time, double model) const;
    bool hasEnded(double time) const { return time >= beginTime + activeDuration(); }
};

double applyTiming(TimingFunction function, double progress);

}  // namespace platform
