#pragma once
#include <memory>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class Layer;
class View;

// What a container shows while a transition slides one child out and another in. The view tree is
// already in its final state (the incoming view at its frame, the outgoing one removed), as a
// layer's model value is; the slide only moves what is drawn, on the animation clock.
class ViewSlide {
public:
    static constexpr double duration = 0.25;

    // The incoming view enters from `distance` away (x negative: from the left; y negative: from
    // below) while the outgoing one leaves the other way. The container holds the slide until it
    // ends; a new slide replaces one still running.
    static void begin(const std::shared_ptr<View>& container, std::shared_ptr<View> outgoing,
                      const std::shared_ptr<View>& incoming, Size distance);
    // The slide running in `container` now; null once it has ended.
    static std::shared_ptr<const ViewSlide> running(const View& container);

    const std::shared_ptr<View>& outgoing() const { return outgoing_; }
    std::shared_ptr<View> incoming() const { return incoming_.lock(); }
    // Where each is drawn now, in the container's coordinates.
    Rect incomingFrame() const;
    Rect outgoingFrame() const;
    // 0 at the start, 1 at the end, eased.
    double progress() const;

    ViewSlide(const std::shared_ptr<View>& container, std::shared_ptr<View> outgoing,
              const std::shared_ptr<View>& incoming, Size distance);

private:
    std::shared_ptr<View> outgoing_;
    std::weak_ptr<View> incoming_;
    Rect outgoingStart_;
    Size distance_;
    // The progress is a keyed animation of a layer of its own, so the clock, its timing and the
    // backend's repaints while animations run all apply to it.
    std::shared_ptr<Layer> clock_;
};

}  // namespace platform
