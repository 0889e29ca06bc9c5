/*
 * Represents a colour as four plain doubles, passed around by value. Fixed colours are built
 * inline, while the system colours and the lookup by name depend on the appearance at the time of
 * the call. Components are stored as given, with no clamping to the range.
 */
#pragma once
#include <optional>
#include <string>

namespace platform {

// sRGB colour with components from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static Color rgba(double red, double green, double blue, double alpha = 1) { return {red, green, blue, alpha}; }
    // A grey: the one level fills red, green and blue.
    static Color white(double white, double alpha) { return {white, white, white, alpha}; }

    // Black with zero alpha, so clear().withAlpha(0.5) is half-transparent black.
    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color yellowColor() { return {1, 1, 0, 1}; }
    static Color orangeColor() { return {1, 0.5, 0, 1}; }

    // System colours, resolved against Appearance::currentDrawing() when called.
    static Color labelColor();
    static Color secondaryLabelColor();
    static Color textColor();
    static Color textBackgroundColor();
    static Color windowBackgroundColor();
    static Color controlColor();
    static Color controlAccentColor();
    static Color selectedControlColor();
    static Color separatorColor();
    static Color linkColor();
    static Color systemPurpleColor();

    // A system colour by its AppKit name ("labelColor", "selectedControlColor", ...).
    static std::optional<Color> named(const std::string& name);

    // Replaces the alpha and does not multiply it: a colour with alpha 0.85 given 0.5 ends at 0.5,
    // not 0.425.
    Color withAlpha(double a) const { return {red, green, blue, a}; }

    // Compares components exactly, so two fully transparent colours with different red are
    // unequal.
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
