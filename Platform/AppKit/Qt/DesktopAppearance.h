#pragma once

namespace platform {

// Keeps the system appearance (Appearance::setSystem) what the desktop prefers: SWEEPORA_APPEARANCE
// when it says Light or Dark; else the XDG desktop portal's org.freedesktop.appearance color-scheme
// where a portal runs, followed live; else the GTK theme (GTK_THEME, then the user's GTK
// settings.ini, followed live); else Light.
namespace DesktopAppearance {
void follow();
void stop();
}  // namespace DesktopAppearance

}  // namespace platform
