/*
 * Draws a three-state check box from bundle pictures. setState() passes the state to the button
 * and then has updateStatePicture() choose the matching picture; box() builds a borderless,
 * image-only button whose own cell paints that picture, faded while the control is disabled.
 */
#include "App/UI/Widgets/CheckBtn.h"

#include "Platform/AppKit/ButtonCell.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

namespace {

// The state's picture is all a box shows: a box that takes no clicks shows it faded.
class BoxCell : public platform::ButtonCell {
public:
    static constexpr double disabledOpacity = 0.35;

    void drawImage(const platform::Image& image, const platform::Rect& frame, platform::View& controlView) override {
        const auto* control = dynamic_cast<const platform::Control*>(&controlView);
        if (auto* context = platform::GraphicsContext::current())
            context->drawImage(image, frame, control && !control->isEnabled() ? disabledOpacity : 1);
    }
};

}  // namespace

std::shared_ptr<CheckBtn> CheckBtn::box(platform::Rect frame) {
    auto check = std::make_shared<CheckBtn>(frame);
    check->setCell(std::make_shared<BoxCell>());
    check->setButtonType(platform::ButtonType::pushOnPushOff);
    check->setAllowsMixedState(true);
    check->setBordered(false);
    check->setImagePosition(platform::ImagePosition::imageOnly);
    check->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    // No setState() call has run on the new box yet, so the picture of its initial state is set
    // here.
    check->updateStatePicture();
    return check;
}

void CheckBtn::updateStatePicture() {
    const std::string* name = nullptr;
    switch (state()) {
        case platform::stateOn: name = &onStateImage; break;
        case platform::stateOff: name = &offStateImage; break;
        case platform::stateMixed: name = &mixedStateImage; break;
        // Any other state value leaves the present picture in place.
        default: return;
    }
    setImage(platform::Image::named(*name));
}

void CheckBtn::setState(int state) {
    // The base call comes first because updateStatePicture() reads state() back; in the reverse
    // order the box would show the previous state's picture.
    Button::setState(state);
    updateStatePicture();
}

}  // namespace sweepora
