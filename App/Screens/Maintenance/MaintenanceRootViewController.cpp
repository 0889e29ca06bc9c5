/*
 * Refreshes the hosted maintenance page in a fixed order, toolkit page first, then the current
 * pane, then hideFeature, and slides back to the same feature's overview.
 */
#include "App/Screens/Maintenance/MaintenanceRootViewController.h"

namespace sweepora {

using Status = ToolKitSuperViewController::statusEnum;

void MaintenanceRootViewController::updateView() {
    if (const auto* feature = hostingFeature()) ToolKitHosting::updatePage(*this, feature->title, Status::overview);
    panes()->updateView(currentPane());
    hideFeature();
}

void MaintenanceRootViewController::backAction() {
    if (const auto* feature = hostingFeature())
        ToolKitHosting::slide(*this, feature->title, Status::overview, platform::transitionSlideRight);
}

}  // namespace sweepora
