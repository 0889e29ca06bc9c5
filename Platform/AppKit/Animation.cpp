#include "Platform/AppKit/Animation.h"

#include <algorithm>
#include <cmath>

namespace platform {

double applyTiming(TimingFunction function, double t) {
    switch (function) {
        case TimingFunction::linear: return t;
        case TimingFunction::easeIn: return t * t;
        case TimingFunction::easeOut: return 1 - (1 - t) * (1 - t);
        case TimingFunction::easeInEaseOut:
        case TimingFunction::default_: return t * t * (3 - 2 * t);
    }
    return t;
}

double Animation::activeDuration() const {
    const double once = duration * (autoreverses ? 2 : 1);
    return once * (repeatCount > 0 ? repeatCount : 1);
}

std::optional<double> Animation::valueAt(double time, double model) const {
    const double from = fromValue.value_or(toValue && byValue ? *toValue - *byValue : model);
    const double to = toValue.value_or(byValue ? from + *byValue : model);
    const double local = time - beginTime;
    const bool fillsBefore = fillMode == FillMode::backwards || fillMode == FillMode::both;
    const bool fillsAfter = fillMode == FillMode::forwards || fillMode == FillMode::both;
    if (local < 0) return fillsBefore ? std::optional(from) : std::nullopt;
    if (duration <= 0) return fillsAfter ? std::optional(to) : std::nullopt;
    double progress;
    if (local >= activeDuration()) {
        if (!fillsAfter) return std::nullopt;
        progress = autoreverses ? 0 : 1;
    } else {
        const double cycle = duration * (autoreverses ? 2 : 1);
        double phase = std::fmod(local, cycle) / duration;
        progress = phase <= 1 ? phase : 2 - phase;
    }
    return from + (to - from) * applyTiming(timingFunction, std::clamp(progress, 0.0, 1.0));
}

}  // namespace platform
