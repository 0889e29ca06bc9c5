/*
 * Animates the drawing of two views during a slide, with a private layer serving as the timer.
 * begin() hands the container a new slide, drawing code asks running() for it, and both frames are
 * worked out from progress() at the moment of the call. When the animation finishes, its didStop
 * handler makes the container drop the slide.
 */
#include "Platform/AppKit/ViewSlide.h"

#include <algorithm>
#include <utility>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/View.h"

namespace platform {

namespace {
constexpr const char* progressKey = "progress";
}  // namespace

// outgoingStart_ reads the frame through outgoing_, as the parameter has been moved from by then;
// this relies on outgoing_ being declared first.
ViewSlide::ViewSlide(const std::shared_ptr<View>& container, std::shared_ptr<View> outgoing,
                     const std::shared_ptr<View>& incoming, Size distance)
    : outgoing_(std::move(outgoing)),
      incoming_(incoming),
      outgoingStart_(outgoing_->frame()),
      distance_(distance),
      clock_(Layer::make()) {
    Animation animation;
    animation.keyPath = progressKey;
    animation.fromValue = 0;
    animation.toValue = 1;
    animation.duration = duration;
    animation.timingFunction = TimingFunction::easeInEaseOut;
    // Once it has ended the container lets go of it, and of the outgoing view.
    animation.didStop = [weak = std::weak_ptr<View>(container), self = this](bool finished) {
        const auto owner = weak.lock();
        // The container is captured weakly because it owns the slide, and so indirectly this
        // handler. The comparison keeps a slide that was replaced from clearing its successor.
        if (finished && owner && owner->slide().get() == self) owner->setSlide(nullptr);
        RenderInvalidation::markDirty();
    };
    clock_->addAnimation(std::move(animation), progressKey);
}

void ViewSlide::begin(const std::shared_ptr<View>& container, std::shared_ptr<View> outgoing,
                      const std::shared_ptr<View>& incoming, Size distance) {
    if (!container || !outgoing || !incoming) return;
    container->setSlide(std::make_shared<ViewSlide>(container, std::move(outgoing), incoming, distance));
    RenderInvalidation::markDirty();
}

// Also null when the incoming view has been destroyed, or when progress has reached 1 but the
// handler has not yet cleared the slide.
std::shared_ptr<const ViewSlide> ViewSlide::running(const View& container) {
    const auto& slide = container.slide();
    return slide && slide->progress() < 1 && slide->incoming() ? slide : nullptr;
}

double ViewSlide::progress() const {
    // Without a running animation the slide counts as finished, so both views are placed at their
    // end positions.
    if (!clock_->hasRunningAnimations(AnimationClock::now())) return 1;
    return std::clamp(clock_->presentationValue(progressKey), 0.0, 1.0);
}

Rect ViewSlide::incomingFrame() const {
    // It follows its own frame should the container resize meanwhile.
    const auto view = incoming();
    // The share of the distance still to go. With a distance of 400 across and progress 0.25, the
    // incoming view is drawn 300 to the right of its frame and the outgoing one 100 to the left of
    // its start.
    const double left = 1 - progress();
    return view ? view->frame().offsetBy(distance_.width * left, distance_.height * left) : Rect{};
}

Rect ViewSlide::outgoingFrame() const {
    return outgoingStart_.offsetBy(-distance_.width * progress(), -distance_.height * progress());
}

}  // namespace platform
