#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Model/Kinds.h"

namespace platform {
class Button;
class TextField;
class Window;
}  // namespace platform

namespace sweepora {
class CleanWindowControllerProtocol;
}

namespace sweepora::ScanFolderChoice {

// Whether a feature of `kind` lets the user choose the folder its next scan walks: the duplicate
// and similar-picture finders.
bool offered(FeatureKind kind);

// The folder button's title and tool tip, shrunk to the button in a long translation.
void setTitle(platform::Button& button);

// Asks for that folder in a sheet on `window`, opening where the next scan would look, stores the
// folder chosen and then calls `chosen` (on the main thread); a cancelled or empty answer changes
// nothing.
void choose(const std::shared_ptr<platform::Window>& window, FeatureKind kind, std::function<void()> chosen);

// The folder the next scan of the window's feature walks: for a feature that offers the choice, in
// the "pro" edition the one chosen (at first the default), in another its fixed one; empty for
// other features and without a feature or module.
std::string nextFolder(CleanWindowControllerProtocol& window);

// `folder` in the scan page's subtitle `label`, in the label's look, cut in its middle when too
// long; an empty folder leaves the label as it is.
void showFolder(platform::TextField& label, const std::string& folder);

}  // namespace sweepora::ScanFolderChoice
