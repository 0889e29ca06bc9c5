#include "App/Shell/Base/AppearanceRule.h"

#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::AppearanceRule {

// The theme's containment test, not an exact name: compared exactly, the high-contrast dark
// appearance got the dark theme but none of the dark-only touches (the pages' top shadow, the
// top bars' gradient), so a dark page sat under a white bar.
bool isDark(const std::string& appearanceName) {
    return UIInfo::colorModelFor(platform::Appearance{appearanceName}) == "Dark";
}

std::string nameOf(const platform::Window* window) {
    return window ? window->effectiveAppearance().name : std::string();
}

}  // namespace sweepora::AppearanceRule
