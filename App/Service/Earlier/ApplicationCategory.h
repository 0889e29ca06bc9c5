#pragma once

#include <string>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"

namespace sweepora::ApplicationCategory {

// The category of one application of the earlier uninstallers: the application's node (at its own
// path, where it lies now) followed by one node per leftover, sized, with the total as its size.
// What cannot be read takes the fallbacks: "no name" or "app", size 0, the current time.
Category make(const std::string& appPath, const std::vector<std::string>& leftovers);

// The leftovers of the application at `appPath` by the uninstaller's rules; an application whose
// name holds `chromeMarker` gets the browser's fixed leftovers instead.
std::vector<std::string> leftovers(const std::string& appPath, const std::string& chromeMarker);

}  // namespace sweepora::ApplicationCategory
