/*
 * Ties two scene names of the toolkit storyboard to factories. Each factory call makes a new
 * controller, so two instances of a screen share no state through this code.
 */
#include "App/Alternate/WiFi/VelmoraWiFiScenes.h"

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/WiFi/VelmoraWiFiOverViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiRootViewContoller.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::VelmoraWiFiScenes {

void registerAll() {
    const auto storyboard = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    // The scene name is plain text here, so a lookup must spell it the same way.
    platform::Storyboard::registerScene(storyboard, "VelmoraWiFiOverViewController",
                                        [] { return std::make_shared<VelmoraWiFiOverViewController>(); });
    platform::Storyboard::registerScene(storyboard, "VelmoraWiFiRootViewContoller",
                                        [] { return std::make_shared<VelmoraWiFiRootViewContoller>(); });
}

}  // namespace sweepora::VelmoraWiFiScenes
