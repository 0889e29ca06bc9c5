#pragma once

namespace sweepora::AlternateResultScenes {

// Registers the alternate skin's result screens of the clean features in its clean storyboard.
void registerAll();

}  // namespace sweepora::AlternateResultScenes
