#pragma once
#include <functional>
#include <memory>

#include "App/Screens/Clean/Flow/CleanSession.h"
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
// The clean of both skins' privacy result screens, on the feature of `window` (asked on the main
// queue when the clean starts); what could not be removed is said in an alert.
CleanSession::Starter cleanStarter(std::function<std::shared_ptr<CleanWindowControllerProtocol>()> window);

}  // namespace sweepora::PrivacyPages
