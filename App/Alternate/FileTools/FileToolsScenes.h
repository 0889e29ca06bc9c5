#pragma once

namespace sweepora::FileToolsScenes {

// Registers the file manager's, the archive tool's and the NTFS tool's screens in the brand's
// "proToolKitModel" storyboard.
void registerAll();

}  // namespace sweepora::FileToolsScenes
