#pragma once
#include <memory>

#include "App/Model/Kinds.h"

namespace platform {
class Button;
class Window;
}  // namespace platform

namespace sweepora::ScanFolderChoice {

// Whether a feature of `kind` lets the user choose the folder its next scan walks: the duplicate
// and similar-picture finders.
bool offered(FeatureKind kind);

// The folder button's title and tool tip, shrunk to the button in a long translation.
void setTitle(platform::Button& button);

// Asks for that folder in a sheet on `window`, opening where the next scan would look, and stores
// the folder chosen; a cancelled or empty answer changes nothing.
void choose(const std::shared_ptr<platform::Window>& window, FeatureKind kind);

}  // namespace sweepora::ScanFolderChoice
