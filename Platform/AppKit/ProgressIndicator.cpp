/*
 * Draws progress as a bar or a ring of spokes. setDoubleValue() limits the value that fraction()
 * turns into the bar's filled share; while animating, draw() works out the position from the
 * clock, so no phase is stored between frames.
 */
#include "Platform/AppKit/ProgressIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

void ProgressIndicator::setDoubleValue(double value) {
    // The limits are sorted first because std::clamp needs the lower one first, and both are plain
    // fields that can be set either way round.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    RenderInvalidation::markDirty(*this);
}

double ProgressIndicator::fraction() const {
    // An empty or reversed range gives 0 instead of dividing by zero; 50 between 0 and 200 gives
    // 0.25.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

namespace {
const char* const spinKey = "progressIndicator.spin";
}

void ProgressIndicator::startAnimation() {
    animating_ = true;
    // A running animation keeps the backend painting frames; the drawing reads the clock itself.
    setWantsLayer(true);
    Animation spin;
    spin.keyPath = "phase";
    spin.duration = 1;
    spin.repeatCount = Animation::repeatForever;
    layer()->addAnimation(spin, spinKey);
}

void ProgressIndicator::stopAnimation() {
    animating_ = false;
    if (layer()) layer()->removeAnimation(spinKey);
    RenderInvalidation::markDirty(*this);
}

void ProgressIndicator::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    // Only an indeterminate indicator vanishes when stopped; a determinate one is drawn whatever
    // isDisplayedWhenStopped says.
    if (!context || (!animating_ && !isDisplayedWhenStopped && isIndeterminate)) return;
    const Rect b = bounds();
    if (style == Style::bar) {
        const double radius = std::min(b.height() / 2, 3.0);
        context->fillPath(BezierPath::roundedRect(b, radius, radius), Color::separatorColor());
        const double share = isIndeterminate ? 0.3 : fraction();
        double x = b.minX();
        // The piece covers 0.3 of the width and travels the other 0.7 each second: on a bar from 0
        // to 100, half a second in, it spans 35 to 65.
        if (isIndeterminate && animating_) x += std::fmod(AnimationClock::now(), 1.0) * b.width() * 0.7;
        context->fillPath(BezierPath::roundedRect({x, b.minY(), b.width() * share, b.height()}, radius, radius),
                          Color::controlAccentColor());
        return;
    }
    // Spinning: twelve spokes, the brightest turning with the clock while animating.
    const double turn = animating_ ? std::fmod(AnimationClock::now(), 1.0) * 12 : 0;
    const double r = std::min(b.width(), b.height()) / 2;
    for (int i = 0; i < 12; ++i) {
        const double angle = 90 - i * 30;
        const double rad = angle * std::numbers::pi / 180;
        BezierPath spoke;
        spoke.moveTo({b.midX() + r * 0.45 * std::cos(rad), b.midY() + r * 0.45 * std::sin(rad)});
        spoke.lineTo({b.midX() + r * 0.9 * std::cos(rad), b.midY() + r * 0.9 * std::sin(rad)});
        spoke.lineWidth = std::max(1.0, r * 0.15);
        spoke.lineCap = LineCap::round;
        // Adding 12 keeps the dividend positive, as turn stays below 12. At turn 3, spoke 3 has
        // age 0 and alpha 0.85, while spoke 2 has age 11/12 and alpha about 0.21.
        const double age = std::fmod(12 + i - turn, 12.0) / 12;
        context->strokePath(spoke, Color::labelColor().withAlpha(0.15 + 0.7 * (1 - age)));
    }
}

}  // namespace platform
