#include "App/UI/Widgets/CheckBtn.h"

#include "Platform/AppKit/Image.h"

namespace sweepora {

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
