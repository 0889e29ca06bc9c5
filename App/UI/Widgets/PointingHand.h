#pragma once
#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Event.h"

namespace sweepora {

// How a pointer widget's tracking rectangle covers it: following its bounds, or over the bounds it
// had each time it was placed in a window.
enum class Tracking { followsBounds, boundsOfNow };

// A `Base` view that tracks its bounds and shows the pointing hand while the pointer is over it,
// the arrow after the pointer leaves. Subclasses that do more on entry or exit call these first.
template <class Base, Tracking tracking = Tracking::followsBounds>
class PointingHand : public Base {
public:
    using Base::Base;

    void viewDidMoveToWindow() override {
        Base::viewDidMoveToWindow();
        if constexpr (tracking == Tracking::followsBounds)
            Pointer::trackBounds(*this);
        else
            Pointer::trackBoundsOfNow(*this);
    }
    void mouseEntered(const platform::Event& event) override {
        Base::mouseEntered(event);
        Pointer::showHand();
    }
    void mouseExited(const platform::Event& event) override {
        Base::mouseExited(event);
        Pointer::showArrow();
    }
};

}  // namespace sweepora
