#include "App/Alternate/Clean/ScanRingAnimator.h"

#include <numbers>

#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

std::shared_ptr<ScanRingAnimator> ScanRingAnimator::make(std::weak_ptr<platform::View> ring) {
    return std::shared_ptr<ScanRingAnimator>(new ScanRingAnimator(std::move(ring)));
}

bool ScanRingAnimator::turning() const {
    const auto ring = ring_.lock();
    return ring && ring->layer() && ring->layer()->animation(animationKey);
}

std::optional<platform::DispatchSourceTimer> ScanRingAnimator::every(std::chrono::milliseconds interval,
                                                                     void (ScanRingAnimator::*step)()) {
    auto timer = platform::DispatchSourceTimer::make(platform::DispatchQueue::global());
    // The timer holds the animator until the step that ends it.
    timer.setEventHandler([self = shared_from_this(), step] {
        platform::DispatchQueue::main().async([self, step] { (self.get()->*step)(); });
    });
    timer.schedule(std::chrono::nanoseconds::zero(), interval);
    timer.resume();
    return timer;
}

void ScanRingAnimator::startAnimation() {
    const auto ring = ring_.lock();
    if (!ring) return;
    ring->setWantsLayer(true);
    if (auto* layer = ring->layer().get()) {
        platform::Animation turn;
        turn.keyPath = "transform.rotation.z";
        turn.fromValue = 2 * std::numbers::pi;
        turn.toValue = 0;
        turn.duration = turnSeconds;
        turn.repeatCount = platform::Animation::repeatForever;
        turn.timingFunction = platform::TimingFunction::linear;
        // About its centre, wherever the ring stands in its superview.
        layer->setPosition({ring->frame().midX(), ring->frame().midY()});
        layer->setAnchorPoint({0.5, 0.5});
        layer->addAnimation(turn, animationKey);
    }
    // A fade-out still running would take the ring out of sight again while the new scan runs.
    if (endTimer_) endTimer_->cancel();
    endTimer_.reset();
    if (!startTimer_) startTimer_ = every(std::chrono::milliseconds(10), &ScanRingAnimator::showRotationViewAlpha);
}

void ScanRingAnimator::stopAnimation() {
    if (const auto ring = ring_.lock()) {
        ring->setWantsLayer(true);
        if (ring->layer()) ring->layer()->removeAnimation(animationKey);
    }
    // A fade-in still running could otherwise finish after the fade-out and leave a still ring in sight.
    if (startTimer_) startTimer_->cancel();
    startTimer_.reset();
    if (!endTimer_) endTimer_ = every(std::chrono::milliseconds(50), &ScanRingAnimator::hideRotationViewAlpha);
}

void ScanRingAnimator::showRotationViewAlpha() {
    const auto ring = ring_.lock();
    if (ring && ring->alphaValue() < 1) return ring->setAlphaValue(ring->alphaValue() + alphaStep);
    if (startTimer_) startTimer_->cancel();
    startTimer_.reset();
}

void ScanRingAnimator::hideRotationViewAlpha() {
    const auto ring = ring_.lock();
    if (ring && ring->alphaValue() > 0) return ring->setAlphaValue(ring->alphaValue() - alphaStep);
    if (endTimer_) endTimer_->cancel();
    endTimer_.reset();
}

}  // namespace sweepora
