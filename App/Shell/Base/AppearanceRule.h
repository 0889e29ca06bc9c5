#pragma once
#include <string>

namespace platform {
class Window;
}

namespace sweepora::AppearanceRule {

// Whether an appearance name is dark, by the theme's one rule (UIInfo::colorModelFor), which every
// window, page and bar of the shell uses.
bool isDark(const std::string& appearanceName);

// The name of a window's effective appearance; empty without a window.
std::string nameOf(const platform::Window* window);

}  // namespace sweepora::AppearanceRule
