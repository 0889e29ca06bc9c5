#include "App/Screens/WiFi/WIFIOverViewViewController.h"

#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Shell/Base/PageStyling.h"

namespace sweepora {

void WIFIOverViewViewController::setDrakTopShadowView() {
    PageStyling::setDrakTopShadowView(*view(), darkTopShadowView_);
}

void WIFIOverViewViewController::analysisAction() {
    const auto shown = feature();
    ToolKitHosting::slide(*this, shown ? shown->title : "", statusEnum::rootView, platform::transitionSlideLeft);
}

}  // namespace sweepora
