#pragma once

namespace sweepora::VelmoraStatusScenes {

// Registers the status dashboard, scene "VelmoraStatusMainViewController" of the brand's "Main"
// storyboard.
void registerAll();

}  // namespace sweepora::VelmoraStatusScenes
