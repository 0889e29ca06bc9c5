#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"

#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void VelmoraMaintanenceRootViewController::loadView() {
    MaintenanceRootScreen::loadView();
    // The utility panes take the whole right side between its search bar and its buttons.
    const double right = VelmoraLayout::containerSize.width - leftWidth;
    panes()->view()->setFrame(
        {leftWidth, bottomHeight, right, VelmoraLayout::containerSize.height - bottomHeight - topHeight});
}

void VelmoraMaintanenceRootViewController::backAction() {
    if (const auto* feature = hostingFeature())
        VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature->title, overviewIdentifier));
}

}  // namespace sweepora
