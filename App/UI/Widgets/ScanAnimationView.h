#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace platform {
class ShapeLayer;
}

namespace sweepora {

// The progress ring of a scan: a gradient ring that fills clockwise from the top, one eased
// one-second step at a time. A value reported while a step runs waits; only the latest waiting value
// counts, and it becomes the next step when the running one ends. All motion is an animation of the
// ring mask's stroke end on the animation clock.
class ScanAnimationView : public platform::View {
public:
    using View::View;

    double lineWidth = 10;
    double radius = 68;

    // Builds the ring, empty, in `rect` (the view's bounds) with the gradient running top to bottom.
    void origianDraw(const platform::Rect& rect, const std::vector<platform::Color>& gradientColor, double lineWidth,
                     double radius);
    // Asks the ring to show `value` (a fraction); with `isRestart` empties it instead.
    void start(float value, bool isRestart);
    // Full at once.
    void restart() { showAtOnce(1.0f); }
    // Shows `value` at once, without a step: a rebuilt ring keeps the fraction of the running scan.
    // The next step starts from `value` and a waiting report is dropped: left as they were, the next
    // report or the waiting one would pull the ring back to the fraction it showed before.
    void showAtOnce(float value);

    // The fraction shown now, and the one the ring is heading for.
    double shownFraction() const;
    float target() const { return toValue_; }

private:
    void step(float from, float to, double duration);
    void stepEnded(bool finished);

    std::shared_ptr<platform::ShapeLayer> mask_;
    float fromValue_ = 0;
    float toValue_ = 0;
    bool singleFinish_ = false;
    std::optional<float> waitEvent_;
};

}  // namespace sweepora
