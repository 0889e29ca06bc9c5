#pragma once
#include <memory>

#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace platform {
class ViewController;
}

namespace sweepora::PrivacyPages {

// The toolkit window that shows `page` in its tabs, seen as a clean window; null outside one.
std::shared_ptr<ToolKitWindowLink> windowLink(const platform::ViewController& page);
// Moves the toolkit window's tabs from `page` to the feature's page in `state`, and records that
// state for the feature.
void show(const platform::ViewController& page, ToolKitSuperViewController::statusEnum state, unsigned option);

}  // namespace sweepora::PrivacyPages
