/*
 * Checks how each source of the desktop's light or dark setting is read. A source that says
 * nothing usable gives an empty optional, which is kept distinct from light.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/DesktopLook.h"

namespace platform {
namespace {

const auto dark = std::optional(Appearance::darkAqua());
const auto light = std::optional(Appearance::aqua());

TEST(DesktopLook, EachSourceSaysLightDarkOrNothing) {
    EXPECT_EQ(DesktopLook::forced("Dark"), dark);
    EXPECT_EQ(DesktopLook::forced("light"), light);
    EXPECT_EQ(DesktopLook::forced("dim"), std::nullopt);
    EXPECT_EQ(DesktopLook::forced(nullptr), std::nullopt);

    EXPECT_EQ(DesktopLook::fromColorScheme(1), dark);
    EXPECT_EQ(DesktopLook::fromColorScheme(2), light);
    EXPECT_EQ(DesktopLook::fromColorScheme(0), std::nullopt) << "no preference leaves the next source to say";

    // "dark" counts only as a separate part of the name, in either case, after a hyphen or colon:
    // "Yaru-dark-blue" is dark but "Darkroom" is light. An empty name says nothing.
    const std::pair<const char*, std::optional<Appearance>> themes[] = {{"Adwaita:dark", dark},   {"Arc-Dark", dark},
                                                                        {"Yaru-dark-blue", dark}, {"Adwaita", light},
                                                                        {"Darkroom", light},      {"", std::nullopt}};
    for (const auto& [theme, look] : themes) EXPECT_EQ(DesktopLook::fromGtkTheme(theme), look) << theme;

    EXPECT_EQ(DesktopLook::fromGtkSettings("[Settings]\ngtk-theme-name = Adwaita-dark\n"), dark);
    // The explicit preference for dark wins over a theme name that alone would mean light, as the
    // next check shows.
    EXPECT_EQ(DesktopLook::fromGtkSettings("[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=1\n"),
              dark);
    EXPECT_EQ(DesktopLook::fromGtkSettings("[Settings]\ngtk-theme-name=Adwaita\n"), light);
    EXPECT_EQ(DesktopLook::fromGtkSettings("[Settings]\n"), std::nullopt);
}

}  // namespace
}  // namespace platform
