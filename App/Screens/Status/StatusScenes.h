#pragma once

namespace sweepora::StatusScenes {

// The dashboard page ("Main", "BottomStatusMainViewController") and the popover's content
// ("StatusViewController").
void registerAll();

}  // namespace sweepora::StatusScenes
