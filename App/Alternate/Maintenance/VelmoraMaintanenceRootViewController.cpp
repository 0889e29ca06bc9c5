#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"

#include "App/Alternate/Shell/VelmoraRouter.h"

namespace sweepora {

void VelmoraMaintanenceRootViewController::backAction() {
    if (const auto* feature = hostingFeature())
        VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature->title, overviewIdentifier));
}

}  // namespace sweepora
