/*
 * Builds the pane in code: an empty view of `paneSize`, then a child controller for each tool.
 */
#include "App/Alternate/WiFi/VelmoraWiFiTabViewController.h"

#include <memory>

#include "App/Alternate/WiFi/VelmoraWiFiNetworkSpeedViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiNetworkSweepingViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void VelmoraWiFiTabViewController::loadView() {
    platform::ViewController::setView(platform::View::make({{0, 0}, paneSize}));
    // The order of these two calls gives the tabs their positions, 0 and then 1.
    addChildTab(std::make_shared<VelmoraWiFiNetworkSpeedViewController>());
    addChildTab(std::make_shared<VelmoraWiFiNetworkSweepingViewController>());
}

}  // namespace sweepora
