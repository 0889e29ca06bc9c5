/*
 * Resolves system colours to fixed component values for the appearance being drawn. Each one goes
 * through pick(), which reads the drawing appearance at the moment of the call, so the result is a
 * plain value that does not follow a later switch between light and dark. Lookup by name leads to
 * the same functions.
 */
#include "Platform/AppKit/Color.h"

#include <map>

#include "Platform/AppKit/Appearance.h"

namespace platform {

namespace {
Color pick(Color light, Color dark) { return Appearance::currentDrawing().isDark() ? dark : light; }
}  // namespace

Color Color::labelColor() { return pick({0, 0, 0, 0.85}, {1, 1, 1, 0.85}); }
Color Color::secondaryLabelColor() { return pick({0, 0, 0, 0.5}, {1, 1, 1, 0.55}); }
Color Color::textColor() { return pick(black(), white()); }
Color Color::textBackgroundColor() { return pick(white(), {0.12, 0.12, 0.12, 1}); }
Color Color::windowBackgroundColor() { return pick({0.93, 0.93, 0.93, 1}, {0.2, 0.2, 0.2, 1}); }
Color Color::controlColor() { return pick(white(), {1, 1, 1, 0.25}); }
Color Color::controlAccentColor() { return pick({0, 0.48, 1, 1}, {0.04, 0.52, 1, 1}); }
Color Color::selectedControlColor() { return pick({0.7, 0.84, 1, 1}, {0.25, 0.39, 0.6, 1}); }
Color Color::separatorColor() { return pick({0, 0, 0, 0.1}, {1, 1, 1, 0.1}); }
Color Color::linkColor() { return pick({0, 0.41, 0.85, 1}, {0.25, 0.61, 1, 1}); }
Color Color::systemPurpleColor() {
    return pick({175 / 255.0, 82 / 255.0, 222 / 255.0, 1}, {191 / 255.0, 90 / 255.0, 242 / 255.0, 1});
}

std::optional<Color> Color::named(const std::string& name) {
    // Built once, so it holds functions and not colours: a stored colour would keep the appearance
    // of the first lookup. The cast on white picks its overload without arguments, since
    // white(double, double) shares the name.
    static const std::map<std::string, Color (*)()> table = {
        {"labelColor", &Color::labelColor},
        {"secondaryLabelColor", &Color::secondaryLabelColor},
        {"textColor", &Color::textColor},
        {"textBackgroundColor", &Color::textBackgroundColor},
        {"windowBackgroundColor", &Color::windowBackgroundColor},
        {"controlColor", &Color::controlColor},
        {"controlAccentColor", &Color::controlAccentColor},
        {"selectedControlColor", &Color::selectedControlColor},
        {"separatorColor", &Color::separatorColor},
        {"linkColor", &Color::linkColor},
        {"systemPurpleColor", &Color::systemPurpleColor},
        {"clearColor", &Color::clear},
        {"blackColor", static_cast<Color (*)()>(&Color::black)},
        {"whiteColor", static_cast<Color (*)()>(&Color::white)},
    };
    const auto it = table.find(name);
    // Names match exactly, case included; "labelcolor" gives nullopt.
    if (it == table.end()) return std::nullopt;
    // The call happens here, so a system colour follows the appearance current at this lookup.
    return it->second();
}

}  // namespace platform
