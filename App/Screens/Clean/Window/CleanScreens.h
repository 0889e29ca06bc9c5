#pragma once

namespace sweepora::CleanScreens {

// Registers the content page of the clean feature windows, with its top bar and page tabs, in the
// storyboards of both editions.
void registerAll();

}  // namespace sweepora::CleanScreens
