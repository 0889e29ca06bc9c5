#pragma once
#include <string>

#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/Button.h"

namespace sweepora {

// A button that shows the pointing hand and a hover image while the pointer is over it, and its
// resting image at rest: from the start, and after the pointer leaves.
class HoverImageButton : public PointingHand<platform::Button, Tracking::boundsOfNow> {
public:
    HoverImageButton(std::string restingImage, std::string hoverImage, platform::Rect frame = {});

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

private:
    std::string restingImage_;
    std::string hoverImage_;
};

// The back button of the standard skin's feature screens: "Home", "cHome" on hover.
class HomeBackView : public HoverImageButton {
public:
    explicit HomeBackView(platform::Rect frame = {}) : HoverImageButton("Home", "cHome", frame) {}
};

// The back button of the alternate skin's screens: "Back", "cBack" on hover.
class NewBackBtnView : public HoverImageButton {
public:
    explicit NewBackBtnView(platform::Rect frame = {}) : HoverImageButton("Back", "cBack", frame) {}
};

}  // namespace sweepora
