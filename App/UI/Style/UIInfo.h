#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/UI/Theme/MyUI.h"
#include "App/UI/Theme/ThemeTable.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"

namespace platform {
class Window;
}

namespace sweepora {

// The theme of the current appearance: lookups by key in the light or dark table.
class UIInfo {
public:
    // "Light" or "Dark". The first use takes it from the windows of setAppearanceSources().
    static std::string colorModel();
    static void setColorModel(const std::string& model);
    // "Dark" for an appearance whose name contains "NSAppearanceNameDarkAqua", else "Light".
    static std::string colorModelFor(const platform::Appearance& appearance);

    // Where the first value comes from, asked in order: a source that answers (its window
    // controller is set) decides, by its window's appearance, or "Light" when it has no window.
    // When none answers, the application's appearance decides.
    using AppearanceSource = std::function<std::optional<std::shared_ptr<platform::Window>>()>;
    static void setAppearanceSources(std::vector<AppearanceSource> sources);

    static ThemeTable::Entries AllUIs();
    static MyUI nsMyUI(const std::string& key);
    static platform::Color nsColor(const std::string& key);
    static platform::Color nsFontColor(const std::string& key) { return nsColor(key); }
    static std::vector<platform::Color> nsGradualColor(const std::string& key);
    // The entry's font; a name no installed font has gives the system font at the entry's size.
    static platform::Font nsFont(const std::string& key);

    // Conversions shared with the styling helpers: components / 255, alphas as stored.
    static platform::Color textColor(const MyUI& ui);
    static platform::Color buttonColor(const MyUI& ui);
    static std::vector<platform::Color> gradientColors(const MyUI& ui);

    // Forgets the chosen appearance, as at launch (tests).
    static void reset();
};

}  // namespace sweepora
