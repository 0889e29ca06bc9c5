#include "App/UI/Widgets/CheckBtn.h"

#include "Platform/AppKit/Image.h"

namespace sweepora {

std::shared_ptr<CheckBtn> CheckBtn::box(platform::Rect frame) {
    auto check = std::make_shared<CheckBtn>(frame);
    check->setButtonType(platform::ButtonType::pushOnPushOff);
    check->setAllowsMixedState(true);
    check->setBordered(false);
    check->setImagePosition(platform::ImagePosition::imageOnly);
    check->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    check->updateStatePicture();
    return check;
}

void CheckBtn::updateStatePicture() {
    const std::string* name = nullptr;
    switch (state()) {
        case platform::stateOn: name = &onStateImage; break;
        case platform::stateOff: name = &offStateImage; break;
        case platform::stateMixed: name = &mixedStateImage; break;
        default: return;
    }
    setImage(platform::Image::named(*name));
}

void CheckBtn::setState(int state) {
    Button::setState(state);
    updateStatePicture();
}

}  // namespace sweepora
