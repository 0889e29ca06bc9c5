#pragma once

namespace sweepora::MaintenanceScenes {

// Registers the maintenance scan and detail pages as scenes of the toolkit storyboards.
void registerAll();

}  // namespace sweepora::MaintenanceScenes
