#pragma once

namespace sweepora::NtfsScenes {

// Registers the NTFS tool's pages and its two windows as toolkit scenes.
void registerAll();

}  // namespace sweepora::NtfsScenes
