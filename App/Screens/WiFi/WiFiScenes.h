#pragma once

namespace sweepora::WiFiScenes {

// Registers the WiFi pages, the known-networks window and the join sheet as toolkit scenes.
void registerAll();

}  // namespace sweepora::WiFiScenes
