#pragma once

namespace sweepora::AlternateMaintenanceScenes {

// Registers the maintenance overview and root screens, scenes of the brand's "proToolKitModel"
// storyboard.
void registerAll();

}  // namespace sweepora::AlternateMaintenanceScenes
