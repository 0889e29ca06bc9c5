/*
 * Holds two process-wide values: the system appearance, aqua until changed, and an optional one
 * for drawing that takes precedence in currentDrawing(). A system change reaches the windows
 * through Application; a drawing change notifies nobody.
 */
#include "Platform/AppKit/Appearance.h"

#include "Platform/AppKit/Application.h"

namespace platform {

const char* const Appearance::aquaName = "NSAppearanceNameAqua";
const char* const Appearance::darkAquaName = "NSAppearanceNameDarkAqua";

namespace {
Appearance& systemAppearance() {
    static Appearance appearance = Appearance::aqua();
    return appearance;
}
std::optional<Appearance>& drawingAppearance() {
    static std::optional<Appearance> appearance;
    return appearance;
}
}  // namespace

std::optional<Appearance> Appearance::named(const std::string& name) {
    if (name == aquaName || name == darkAquaName) return Appearance{name};
    return std::nullopt;
}

// A case-sensitive substring test: "NSAppearanceNameDarkAqua" passes, "NSAppearanceNameAqua" does
// not.
bool Appearance::isDark() const { return name.find("Dark") != std::string::npos; }

Appearance Appearance::system() { return systemAppearance(); }

void Appearance::setSystem(const Appearance& appearance) {
    // Stored before the call below, because Application::effectiveAppearance() falls back to this
    // value when the application sets none.
    systemAppearance() = appearance;
    Application::shared().effectiveAppearanceMayHaveChanged();
}

Appearance Appearance::currentDrawing() {
    if (drawingAppearance()) return *drawingAppearance();
    return Application::shared().effectiveAppearance();
}

void Appearance::setCurrentDrawing(std::optional<Appearance> appearance) { drawingAppearance() = std::move(appearance); }

}  // namespace platform
