/*
 * Answers theme lookups for the current appearance, kept as one process-wide word. The first
 * colorModel() call works the word out from the sources, or from the application when none
 * answers, and stores it; later calls return it until setColorModel() or reset() changes that. The
 * key lookups fetch a MyUI entry from that word's table and convert it to a colour, a gradient or
 * a font. A mutex guards the word and the sources.
 */
#include "App/UI/Style/UIInfo.h"

#include <mutex>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Window.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> colorModel;
    std::vector<UIInfo::AppearanceSource> sources;
};

State& state() {
    static State instance;
    return instance;
}

std::string initialColorModel(const std::vector<UIInfo::AppearanceSource>& sources) {
    for (const auto& source : sources) {
        // The condition tests the optional, not the pointer: an empty optional passes to the next
        // source, while a null window inside a set one ends the search with "Light".
        if (auto window = source()) return *window ? UIInfo::colorModelFor((*window)->effectiveAppearance()) : "Light";
    }
    // No main window yet: a start that opens an archive styles its extraction window while that
    // window is being made. Every window here takes the application's look, so that look decides.
    return UIInfo::colorModelFor(platform::Application::shared().effectiveAppearance());
}

}  // namespace

std::string UIInfo::colorModel() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The sources run with the mutex held, and std::mutex is not recursive, so a source must not
    // call back into colorModel() or setColorModel().
    if (!s.colorModel) s.colorModel = initialColorModel(s.sources);
    return *s.colorModel;
}

void UIInfo::setColorModel(const std::string& model) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.colorModel = model;
}

std::string UIInfo::colorModelFor(const platform::Appearance& appearance) {
    return appearance.name.find(platform::Appearance::darkAquaName) != std::string::npos ? "Dark" : "Light";
}

void UIInfo::setAppearanceSources(std::vector<AppearanceSource> sources) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // This matters only before the word is stored: after that colorModel() no longer asks the
    // sources.
    s.sources = std::move(sources);
}

void UIInfo::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.colorModel.reset();
    s.sources.clear();
}

ThemeTable::Entries UIInfo::AllUIs() { return *ThemeTable::load(colorModel()); }

MyUI UIInfo::nsMyUI(const std::string& key) { return ThemeTable::entry(colorModel(), key); }

platform::Color UIInfo::textColor(const MyUI& ui) {
    // A component of 51 becomes 51 / 255.0 = 0.2; the .0 keeps the fraction even for an integer
    // component.
    return platform::Color::rgba(ui.red / 255.0, ui.green / 255.0, ui.blue / 255.0, ui.alpha);
}

platform::Color UIInfo::buttonColor(const MyUI& ui) {
    return platform::Color::rgba(ui.bred / 255.0, ui.bgreen / 255.0, ui.bblue / 255.0, ui.balpha);
}

std::vector<platform::Color> UIInfo::gradientColors(const MyUI& ui) {
    std::vector<platform::Color> colors;
    for (const auto& [red, green, blue, alpha] : ui.gradual)
        colors.push_back(platform::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha));
    return colors;
}

platform::Color UIInfo::nsColor(const std::string& key) { return textColor(nsMyUI(key)); }

std::vector<platform::Color> UIInfo::nsGradualColor(const std::string& key) { return gradientColors(nsMyUI(key)); }

platform::Font UIInfo::nsFont(const std::string& key) {
    const MyUI ui = nsMyUI(key);
    if (auto font = platform::Font::named(ui.name, ui.size)) return *font;
    // The key holds the font name, so each unknown font gets its own log entry. UIUtil::font()
    // falls back to Font::plain() instead, without logging.
    platform::SystemLog::logOnce("theme-font:" + ui.name, "The theme names the unknown font " + ui.name);
    return platform::Font::systemFont(ui.size);
}

}  // namespace sweepora
