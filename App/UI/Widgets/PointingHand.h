#pragma once
#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Event.h"

namespace sweepora {

// A `Base` view that tracks its bounds and shows the pointing hand while the pointer is over it,
// the arrow after the pointer leaves. Subclasses that do more on entry or exit call these first.
template <class Base>
class PointingHand : public Base {
public:
    using Base::Base;

    void viewDidMoveToWindow() override {
        Base::viewDidMoveToWindow();
        Pointer::trackBounds(*this);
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
