#pragma once

namespace sweepora::VelmoraHideScenes {

// Registers the hider's overview, passcode window and hidden items tab in the brand's
// "proToolKitModel" storyboard.
void registerAll();

}  // namespace sweepora::VelmoraHideScenes
