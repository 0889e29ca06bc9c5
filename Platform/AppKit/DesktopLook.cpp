/*
 * Turns what different desktop sources report into a light or dark appearance. Each parser returns
 * nullopt when its source expresses no preference, so a caller can go on to another one. The
 * settings parser reuses the theme name parser.
 */
#include "Platform/AppKit/DesktopLook.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace platform::DesktopLook {

namespace {
std::string lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

std::optional<Appearance> forced(const char* value) {
    if (!value) return std::nullopt;
    const std::string look = lower(value);
    if (look == "dark") return Appearance::darkAqua();
    if (look == "light") return Appearance::aqua();
    return std::nullopt;
}

std::optional<Appearance> fromColorScheme(std::uint32_t scheme) {
    if (scheme == 1) return Appearance::darkAqua();
    if (scheme == 2) return Appearance::aqua();
    return std::nullopt;
}

std::optional<Appearance> fromGtkTheme(const std::string& theme) {
    if (theme.empty()) return std::nullopt;
    const std::string name = lower(theme);
    // The separators matter: "Arc-Dark" and "Arc-Dark-Solid" match, while "Darkness" does not and
    // counts as light.
    const bool dark = name.ends_with(":dark") || name.ends_with("-dark") || name.find("-dark-") != std::string::npos;
    return dark ? Appearance::darkAqua() : Appearance::aqua();
}

std::optional<Appearance> fromGtkSettings(const std::string& iniText) {
    std::istringstream lines(iniText);
    std::optional<Appearance> look;
    bool prefersDark = false;
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        // Skips section headers such as "[Settings]" and blank lines.
        if (equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        // The last such line wins; an empty value sets the look back to nullopt.
        if (key == "gtk-theme-name") look = fromGtkTheme(value);
        if (key == "gtk-application-prefer-dark-theme") prefersDark = value == "1" || lower(value) == "true";
    }
    // Checked after the loop, so the preference overrides a light theme name whichever line comes
    // first.
    if (prefersDark) return Appearance::darkAqua();
    return look;
}

}  // namespace platform::DesktopLook
