#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/AppKit/Appearance.h"

namespace platform {

// What the desktop says about Light or Dark, read from each of its sources in turn by the backend.
namespace DesktopLook {
// The variable that forces a look for tests and for desktops that publish none.
inline constexpr const char* environmentVariable = "SWEEPORA_APPEARANCE";
// "Light" or "Dark" (any case) forces that look; anything else forces nothing.
std::optional<Appearance> forced(const char* value);
// The portal's org.freedesktop.appearance color-scheme: 1 prefers dark, 2 light, 0 says nothing.
std::optional<Appearance> fromColorScheme(std::uint32_t scheme);
// A GTK theme name: "Adwaita:dark" and "Arc-Dark" are dark, other names light; empty says nothing.
std::optional<Appearance> fromGtkTheme(const std::string& theme);
// The theme a GTK settings.ini names (gtk-theme-name), dark also where it sets
// gtk-application-prefer-dark-theme.
std::optional<Appearance> fromGtkSettings(const std::string& iniText);
}  // namespace DesktopLook

}  // namespace platform
