#pragma once

namespace sweepora::VelmoraWiFiScenes {

// Registers the WiFi analyser's overview and analyser screens as scenes of the brand's
// "proToolKitModel" storyboard.
void registerAll();

}  // namespace sweepora::VelmoraWiFiScenes
