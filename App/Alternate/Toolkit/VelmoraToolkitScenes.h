#pragma once

namespace sweepora::VelmoraToolkitScenes {

// Registers the toolkit page, scene "VelmoraToolKitMainViewController" of the brand's "Main"
// storyboard. The toolkit features' first screens are scenes of its "proToolKitModel" storyboard,
// registered by the features themselves.
void registerAll();

}  // namespace sweepora::VelmoraToolkitScenes
