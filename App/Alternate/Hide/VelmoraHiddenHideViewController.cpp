#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"

#include "App/Alternate/Shell/VelmoraRouter.h"

namespace sweepora {

void VelmoraHiddenHideViewController::loadView() {
    HiddenHideViewController::loadView();
    labelBtn->setHidden(true);
    const std::weak_ptr<VelmoraHiddenHideViewController> weak = sharedAs<VelmoraHiddenHideViewController>();
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backHomeAction();
    };
}

void VelmoraHiddenHideViewController::backHomeAction() {
    const auto delegate = windowDelegate();
    const auto title = delegate && delegate->featureInfo() ? delegate->featureInfo()->title : std::string();
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(title, overviewIdentifier));
}

}  // namespace sweepora
