#pragma once

namespace sweepora::VelmoraShellScenes {

// Registers the alternate skin's window, scene "RootMainWindowController" of the brand's "Main"
// storyboard. Its container takes the module pages from their own scenes of that storyboard
// ("VelmoraStatusMainViewController", "VelmoraCleanMainViewController",
// "VelmoraToolKitMainViewController"), or shows an empty page for one not registered.
void registerAll();

}  // namespace sweepora::VelmoraShellScenes
