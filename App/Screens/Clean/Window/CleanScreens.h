#pragma once

namespace sweepora::CleanScreens {

// Registers the content page of the clean feature windows, with its top bar and page tabs, in the
// storyboards of both editions, and the older junk result screens as scenes of their own.
void registerAll();

}  // namespace sweepora::CleanScreens
