#pragma once

namespace sweepora::ArchiveScenes {

// Registers the archive tool's page as a toolkit scene, and its extraction and compress windows.
void registerAll();

}  // namespace sweepora::ArchiveScenes
