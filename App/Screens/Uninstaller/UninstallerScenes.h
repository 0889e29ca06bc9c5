#pragma once

namespace sweepora::UninstallerScenes {

// Registers the uninstaller's pages and the Trash-leftovers window as scenes of the toolkit
// storyboards, and has the leftovers notification open that window.
void registerAll();

}  // namespace sweepora::UninstallerScenes
