#pragma once

namespace sweepora::AlternateCleanScenes {

// Registers the alternate skin's clean screens: the clean page in the brand's main storyboard and
// the two scan screens in its clean storyboard.
void registerAll();

}  // namespace sweepora::AlternateCleanScenes
