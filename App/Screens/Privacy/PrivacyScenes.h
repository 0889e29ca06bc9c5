#pragma once

namespace sweepora::PrivacyScenes {

// Registers the privacy cleaner's scan and detail pages as scenes of the toolkit storyboards.
void registerAll();

}  // namespace sweepora::PrivacyScenes
