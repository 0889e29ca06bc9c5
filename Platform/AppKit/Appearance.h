#pragma once
#include <optional>
#include <string>

namespace platform {

// Light or dark look. The system's own choice is ours to set (Qt has no colour-scheme API to ask).
struct Appearance {
    std::string name;

    static const char* const aquaName;      // "NSAppearanceNameAqua"
    static const char* const darkAquaName;  // "NSAppearanceNameDarkAqua"

    static Appearance aqua() { return {aquaName}; }
    static Appearance darkAqua() { return {darkAquaName}; }
    static std::optional<Appearance> named(const std::string& name);

    bool isDark() const;

    // What the system would use when neither the application nor a window sets one.
    static Appearance system();
    static void setSystem(const Appearance& appearance);

    // The appearance that system colours resolve against: set around drawing, else the application's.
    static Appearance currentDrawing();
    static void setCurrentDrawing(std::optional<Appearance> appearance);

    friend bool operator==(const Appearance&, const Appearance&) = default;
};

}  // namespace platform
