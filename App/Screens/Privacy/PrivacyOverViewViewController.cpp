#include "App/Screens/Privacy/PrivacyOverViewViewController.h"

#include "App/Screens/Privacy/PrivacyPages.h"

namespace sweepora {

void PrivacyOverViewViewController::viewWillAppear() {
    // The scan flow reaches the window through the page's link, as on a clean window.
    if (!link_ || !link_->window()) link_ = PrivacyPages::windowLink(*this);
    setWindowDelegate(link_);
    ConcisionScanViewController::viewWillAppear();
}

void PrivacyOverViewViewController::handOver() {
    PrivacyPages::show(*this, ToolKitSuperViewController::statusEnum::detail, platform::transitionSlideLeft);
}

}  // namespace sweepora
