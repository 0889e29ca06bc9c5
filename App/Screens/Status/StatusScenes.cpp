/*
 * Registers factories for the status screens' view controllers, so that the storyboard layer can
 * make them by name without knowing their classes.
 */
#include "App/Screens/Status/StatusScenes.h"

#include "App/Screens/Status/Dashboard/BottomStatusMainViewController.h"
#include "App/Screens/Status/Popover/StatusViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::StatusScenes {

void registerAll() {
    // Each call of a factory makes a new controller; none is shared.
    platform::Storyboard::registerScene("Main", "BottomStatusMainViewController",
                                        [] { return std::make_shared<BottomStatusMainViewController>(); });
    platform::Storyboard::registerScene("StatusViewController", "StatusViewController",
                                        [] { return std::make_shared<StatusViewController>(); });
}

}  // namespace sweepora::StatusScenes
