#include "App/UI/Widgets/HoverImageButton.h"

#include "Platform/AppKit/Image.h"

namespace sweepora {

HoverImageButton::HoverImageButton(std::string restingImage, std::string hoverImage, platform::Rect frame)
    : PointingHand(frame), restingImage_(std::move(restingImage)), hoverImage_(std::move(hoverImage)) {
    // The glyph alone: a bezel shows as a square on the dark page.
    setBordered(false);
    setImage(platform::Image::named(restingImage_));
}

void HoverImageButton::mouseEntered(const platform::Event& event) {
    PointingHand::mouseEntered(event);
    setImage(platform::Image::named(hoverImage_));
}

void HoverImageButton::mouseExited(const platform::Event& event) {
    PointingHand::mouseExited(event);
    setImage(platform::Image::named(restingImage_));
}

}  // namespace sweepora
