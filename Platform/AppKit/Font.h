#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// AppKit's weights (-1 to 1); the renderer maps them to the toolkit's scale.
namespace FontWeight {
inline constexpr double ultraLight = -0.8;
inline constexpr double thin = -0.6;
inline constexpr double light = -0.4;
inline constexpr double regular = 0.0;
inline constexpr double medium = 0.23;
inline constexpr double semibold = 0.3;
inline constexpr double bold = 0.4;
inline constexpr double heavy = 0.56;
inline constexpr double black = 0.62;
}  // namespace FontWeight

struct Font {
    std::string name;  // as asked for, e.g. "Helvetica-Bold"; empty for the system font
    std::string family;
    double pointSize = 13;
    double weight = FontWeight::regular;
    bool isSystem = true;

    static constexpr double systemFontSize = 13;

    // The font of that name (a family, or family "-" style), or none when no installed font has it.
    static std::optional<Font> named(const std::string& name, double size);
    static Font systemFont(double size, double weight = FontWeight::regular);
    static Font boldSystemFont(double size) { return systemFont(size, FontWeight::bold); }
    // The font class's plain initialiser: the system font at the standard size.
    static Font plain() { return systemFont(systemFontSize); }

    bool isBold() const { return weight >= FontWeight::semibold; }

    // Whether a family is installed. The Qt backend installs its font database; without it only
    // families registered with registerFamily() are known.
    static void setFamilyLookup(std::function<bool(const std::string& family)> lookup);
    static void registerFamily(const std::string& family);
    static bool hasFamily(const std::string& family);

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
