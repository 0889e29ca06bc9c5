#pragma once

namespace sweepora::HideScenes {

// Registers the hide screens in both toolkit storyboards ("HiddenOverViewViewController",
// "HiddenHideViewController", "HideSetPasscodeWindowController", "HideWindowController") and
// clears what an earlier run of the vault left unfinished (preview copies, partial files).
void registerAll();

}  // namespace sweepora::HideScenes
