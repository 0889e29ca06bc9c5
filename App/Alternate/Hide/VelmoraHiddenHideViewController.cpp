#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"

#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"

namespace sweepora {

void VelmoraHiddenHideViewController::loadView() {
    HiddenHideViewController::loadView();
    // The shared page at the top of the container's pane, centred across it.
    const auto page = view();
    const auto [w, h] = VelmoraLayout::containerSize;
    auto pane = platform::View::make({0, 0, w, h});
    page->setFrameOrigin({(w - page->frame().width()) / 2, h - page->frame().height()});
    page->autoresizingMask = platform::viewMinXMargin | platform::viewMaxXMargin | platform::viewMinYMargin;
    pane->addSubview(page);
    platform::ViewController::setView(pane);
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
