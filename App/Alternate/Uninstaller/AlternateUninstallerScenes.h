#pragma once

namespace sweepora::AlternateUninstallerScenes {

// Registers the scan page of the uninstaller and the privacy cleaner and their result screens, scenes
// of the brand's "proToolKitModel" storyboard.
void registerAll();

}  // namespace sweepora::AlternateUninstallerScenes
