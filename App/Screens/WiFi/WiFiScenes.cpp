#include "App/Screens/WiFi/WiFiScenes.h"

#include "App/Screens/WiFi/WIFIDetailViewController.h"
#include "App/Screens/WiFi/WIFIInfoViewController.h"
#include "App/Screens/WiFi/WIFIOverViewViewController.h"
#include "App/Screens/WiFi/WIFIWindowEjectViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::WiFiScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "WIFIOverViewViewController",
                                            [] { return std::make_shared<WIFIOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "WIFIDetailViewController",
                                            [] { return std::make_shared<WIFIDetailViewController>(); });
        platform::Storyboard::registerScene(storyboard, "WIFIInfoWindowController", [] {
            return SceneLoader::windowScene<WIFIInfoWindowController, WIFIInfoViewController>({380, 240, 640, 500});
        });
        platform::Storyboard::registerScene(storyboard, "WIFIWindowController", [] {
            return SceneLoader::windowScene<WIFIWindowController, WIFIWindowEjectViewController>({500, 380, 400, 200});
        });
    }
}

}  // namespace sweepora::WiFiScenes
