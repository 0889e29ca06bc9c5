#include "App/Shell/Base/AppearanceRule.h"

#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::AppearanceRule {

bool isDark(const std::string& appearanceName) {
    return UIInfo::colorModelFor(platform::Appearance{appearanceName}) == "Dark";
}

std::string nameOf(const platform::Window* window) {
    return window ? window->effectiveAppearance().name : std::string();
}

}  // namespace sweepora::AppearanceRule
