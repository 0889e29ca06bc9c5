/*
 * Registers factories for two maintenance screens, each making a new controller per call. It must
 * run before either screen is opened by its identifier.
 */
#include "App/Alternate/Maintenance/AlternateMaintenanceScenes.h"

#include "App/Alternate/Maintenance/VelmoraMaintanenceOverViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::AlternateMaintenanceScenes {

void registerAll() {
    const auto toolKit = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    // Both identifiers are the root screen's constants, which the overview's convertView and the
    // root's backAction also use, so opening and going back agree with the names registered here.
    platform::Storyboard::registerScene(toolKit, VelmoraMaintanenceRootViewController::overviewIdentifier,
                                        [] { return std::make_shared<VelmoraMaintanenceOverViewController>(); });
    platform::Storyboard::registerScene(toolKit, VelmoraMaintanenceRootViewController::identifier,
                                        [] { return std::make_shared<VelmoraMaintanenceRootViewController>(); });
}

}  // namespace sweepora::AlternateMaintenanceScenes
