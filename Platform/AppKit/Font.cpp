/*
 * Finds fonts by name and answers whether a family is known. A family counts as known when it was
 * registered by hand or when the installed lookup accepts it; both live in process-wide state.
 * Named fonts depend on that check, while the system font skips it.
 */
#include "Platform/AppKit/Font.h"

#include <set>
#include <utility>

namespace platform {

namespace {
std::set<std::string>& registered() {
    static std::set<std::string> families;
    return families;
}
std::function<bool(const std::string&)>& lookup() {
    static std::function<bool(const std::string&)> fn;
    return fn;
}

// "Family-Style" postscript names carry their weight in the style part.
double weightOfStyle(const std::string& style) {
    static const std::pair<const char*, double> styles[] = {
        {"UltraLight", FontWeight::ultraLight}, {"Thin", FontWeight::thin},       {"Light", FontWeight::light},
        {"Medium", FontWeight::medium},         {"Semibold", FontWeight::semibold}, {"SemiBold", FontWeight::semibold},
        {"Bold", FontWeight::bold},             {"Heavy", FontWeight::heavy},     {"Black", FontWeight::black},
    };
    // Exact match on the whole style, so "BoldItalic" falls through to regular.
    for (const auto& [name, weight] : styles)
        if (style == name) return weight;
    return FontWeight::regular;
}
}  // namespace

void Font::setFamilyLookup(std::function<bool(const std::string&)> fn) { lookup() = std::move(fn); }

void Font::registerFamily(const std::string& family) { registered().insert(family); }

bool Font::hasFamily(const std::string& family) {
    if (family.empty()) return false;
    // Registered families come first, so they are known even with no lookup installed.
    if (registered().count(family)) return true;
    return lookup() && lookup()(family);
}

std::optional<Font> Font::named(const std::string& name, double size) {
    Font font;
    font.name = name;
    font.pointSize = size;
    font.isSystem = false;
    // The full name is tried before any split, so a family that itself contains a dash is found
    // whole.
    if (hasFamily(name)) {
        font.family = name;
        return font;
    }
    // Splits at the last dash: "Foo-Bar-Bold" becomes family "Foo-Bar" with weight 0.4. An unknown
    // style still gives a font, at regular weight.
    const auto dash = name.rfind('-');
    if (dash == std::string::npos || !hasFamily(name.substr(0, dash))) return std::nullopt;
    font.family = name.substr(0, dash);
    font.weight = weightOfStyle(name.substr(dash + 1));
    return font;
}

Font Font::systemFont(double size, double weight) {
    Font font;
    font.pointSize = size;
    font.weight = weight;
    return font;
}

}  // namespace platform
