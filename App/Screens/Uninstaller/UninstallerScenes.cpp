#include "App/Screens/Uninstaller/UninstallerScenes.h"

#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"
#include "App/Screens/Uninstaller/UninstallerEjectViewController.h"
#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"
#include "App/Screens/Uninstaller/UninstallerWindowController.h"
#include "App/Service/Uninstaller/NotificationService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::UninstallerScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "UninstallerScanOverViewController",
                                            [] { return std::make_shared<UninstallerScanOverViewController>(); });
        platform::Storyboard::registerScene(storyboard, "UninstallerDetailViewController",
                                            [] { return std::make_shared<UninstallerDetailViewController>(); });
        platform::Storyboard::registerScene(storyboard, "UninstallerWindowController", [] {
            return SceneLoader::windowScene<UninstallerWindowController, UninstallerEjectViewController>(
                {{380, 240}, {900, 530}});
        });
    }
    NotificationService::setLeftoversPresenter(
        [](std::vector<CategoryInfo> categories) { UninstallerWindowController::present(std::move(categories)); });
}

}  // namespace sweepora::UninstallerScenes
