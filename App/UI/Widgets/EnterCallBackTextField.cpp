/*
 * Calls back on mouse down with `path` as it is, even when empty; isWebLink() is left to the
 * callback.
 */
#include "App/UI/Widgets/EnterCallBackTextField.h"

namespace sweepora {

bool EnterCallBackTextField::isWebLink(const platform::URL& url) {
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().empty();
}

void EnterCallBackTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    if (callBack) callBack(path);
}

}  // namespace sweepora
