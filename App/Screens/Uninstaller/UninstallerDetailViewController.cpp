/*
 * Back and the appearance update both go to the overview page of the same feature, found by the
 * feature's title; without a hosting feature both do nothing.
 */
#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"

#include "Platform/AppKit/ViewController.h"

namespace sweepora {

using Status = ToolKitSuperViewController::statusEnum;

void UninstallerDetailViewController::backAction() {
    if (const auto* feature = hostingFeature())
        ToolKitHosting::slide(*this, feature->title, Status::overview, platform::transitionSlideRight);
}

void UninstallerDetailViewController::updateView() {
    if (const auto* feature = hostingFeature()) ToolKitHosting::updatePage(*this, feature->title, Status::overview);
}

}  // namespace sweepora
