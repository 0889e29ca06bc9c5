#pragma once

namespace sweepora::CleanScreens {

// Registers the content page of the clean feature windows, with its top bar and page tabs, in the
// storyboards of both editions, the older junk result screens as scenes of their own, and the
// finders' settings windows in storyboard "Main".
void registerAll();

}  // namespace sweepora::CleanScreens
