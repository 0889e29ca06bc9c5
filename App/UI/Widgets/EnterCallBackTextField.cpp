#include "App/UI/Widgets/EnterCallBackTextField.h"

#include "App/UI/Widgets/Pointer.h"

namespace sweepora {

bool EnterCallBackTextField::isWebLink(const platform::URL& url) {
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().empty();
}

void EnterCallBackTextField::viewDidMoveToWindow() {
    TextField::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void EnterCallBackTextField::mouseEntered(const platform::Event& event) {
    TextField::mouseEntered(event);
    Pointer::showHand();
}

void EnterCallBackTextField::mouseExited(const platform::Event& event) {
    TextField::mouseExited(event);
    Pointer::showArrow();
}

void EnterCallBackTextField::mouseDown(const platform::Event& event) {
    TextField::mouseDown(event);
    if (callBack) callBack(path);
}

}  // namespace sweepora
