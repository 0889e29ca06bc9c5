#include "App/UI/Widgets/HoverImageButton.h"

#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

HoverImageButton::HoverImageButton(std::string restingImage, std::string hoverImage, platform::Rect frame)
    : Button(frame), restingImage_(std::move(restingImage)), hoverImage_(std::move(hoverImage)) {}

void HoverImageButton::viewDidMoveToWindow() {
    Button::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void HoverImageButton::mouseEntered(const platform::Event& event) {
    Button::mouseEntered(event);
    setImage(platform::Image::named(hoverImage_));
    Pointer::showHand();
}

void HoverImageButton::mouseExited(const platform::Event& event) {
    Button::mouseExited(event);
    Pointer::showArrow();
    setImage(platform::Image::named(restingImage_));
}

}  // namespace sweepora
