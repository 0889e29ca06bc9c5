/*
 * Gives both toolkit storyboards the same two maintenance scenes, each a factory that makes a new
 * controller when it is called.
 */
#include "App/Screens/Maintenance/MaintenanceScenes.h"

#include "App/Screens/Maintenance/MaintenanceOverViewViewController.h"
#include "App/Screens/Maintenance/MaintenanceRootViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::MaintenanceScenes {

void registerAll() {
    // The scene names are the same under both storyboards, so a lookup needs the storyboard and
    // the name together.
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "MaintenanceOverViewViewController",
                                            [] { return std::make_shared<MaintenanceOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "MaintenanceRootViewController",
                                            [] { return std::make_shared<MaintenanceRootViewController>(); });
    }
}

}  // namespace sweepora::MaintenanceScenes
