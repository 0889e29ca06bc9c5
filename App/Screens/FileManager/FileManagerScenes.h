#pragma once

namespace sweepora::FileManagerScenes {

// Registers the file manager's landing page and its shredder window as toolkit scenes.
void registerAll();

}  // namespace sweepora::FileManagerScenes
