/*
 * Draws the ring as a gradient layer seen through a stroked arc mask, and moves it by animating
 * the mask's stroke end. Reports enter through start, which either runs a step or leaves the value
 * waiting; the end of a step comes back through stepEnded, which starts the waiting one. Until
 * origianDraw has made the mask, no step runs.
 */
#include "App/UI/Widgets/ScanAnimationView.h"

#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ShapeLayer.h"

namespace sweepora {

namespace {

const std::string animationKey = "caAnimation";

}  // namespace

void ScanAnimationView::origianDraw(const platform::Rect& rect, const std::vector<platform::Color>& gradientColor,
                                    double width, double ringRadius) {
    lineWidth = width;
    radius = ringRadius;
    setWantsLayer(true);
    auto gradient = platform::GradientLayer::make();
    gradient->setFrame(rect);
    gradient->setStartPoint({0, 1});
    gradient->setEndPoint({0, 0});
    gradient->setColors(gradientColor);
    setLayer(gradient);
    platform::BezierPath path;
    // From the top, clockwise, one degree short of a full turn.
    path.appendArc({rect.midX(), rect.midY()}, radius, 90, 451, true);
    mask_ = platform::ShapeLayer::make();
    mask_->setFrame({{0, 0}, rect.size});
    mask_->setPath(path);
    mask_->setStrokeColor(platform::Color::gray());
    mask_->setFillColor(platform::Color::clear());
    mask_->setLineWidth(lineWidth);
    mask_->setLineCap(platform::LineCap::round);
    mask_->setStrokeEnd(0);
    gradient->setMask(mask_);
    fromValue_ = toValue_ = 0;
    singleFinish_ = false;
    waitEvent_.reset();
    // This empty step matters for its end: stepEnded then sets singleFinish_, without which start
    // would only leave values waiting.
    step(0, 0, 0);
}

void ScanAnimationView::start(float value, bool isRestart) {
    if (isRestart) {
        fromValue_ = toValue_ = 0;
        step(0, 0, 0);
        return;
    }
    // A target above 1 shuts out further reports until the ring is rebuilt, emptied or set by
    // showAtOnce; exactly 1 does not.
    if (toValue_ > 1) return;
    toValue_ = value;
    // If 0.4 and then 0.6 arrive during the step to 0.3, toValue_ ends at 0.6 and the next step
    // runs from 0.3 to 0.6.
    if (!singleFinish_) {
        waitEvent_ = value;
        return;
    }
    waitEvent_.reset();
    singleFinish_ = false;
    step(fromValue_, toValue_, 1.0);
    fromValue_ = toValue_;
}

void ScanAnimationView::showAtOnce(float value) {
    fromValue_ = toValue_ = value;
    waitEvent_.reset();
    step(value, value, 0);
}

double ScanAnimationView::shownFraction() const {
    return mask_ ? mask_->presentationValue("strokeEnd") : 0.0;
}

void ScanAnimationView::step(float from, float to, double duration) {
    if (!mask_) return;
    mask_->removeAnimation(animationKey);
    platform::Animation animation;
    animation.keyPath = "strokeEnd";
    animation.fromValue = from;
    animation.toValue = to;
    animation.duration = duration;
    // Together with the forwards fill this holds the reached fraction on screen; the mask's own
    // stroke end stays 0, so the ring would empty after each step.
    animation.isRemovedOnCompletion = false;
    animation.fillMode = platform::FillMode::forwards;
    animation.timingFunction = platform::TimingFunction::easeInEaseOut;
    std::weak_ptr<ScanAnimationView> weak = sharedAs<ScanAnimationView>();
    animation.didStop = [weak](bool finished) {
        if (const auto self = weak.lock()) self->stepEnded(finished);
    };
    mask_->addAnimation(animation, animationKey);
}

void ScanAnimationView::stepEnded(bool finished) {
    // A step that was cut short does not free the way for the next one.
    if (!finished) return;
    singleFinish_ = true;
    // toValue_ already holds the latest report; waitEvent_ only tells that one is waiting.
    if (toValue_ <= 1 && waitEvent_) start(toValue_, false);
}

}  // namespace sweepora
