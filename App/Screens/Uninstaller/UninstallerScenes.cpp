#include "App/Screens/Uninstaller/UninstallerScenes.h"

#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"
#include "App/Screens/Uninstaller/UninstallerEjectViewController.h"
#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"
#include "App/Screens/Uninstaller/UninstallerWindowController.h"
#include "App/Service/Uninstaller/NotificationService.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::UninstallerScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "UninstallerScanOverViewController",
                                            [] { return std::make_shared<UninstallerScanOverViewController>(); });
        platform::Storyboard::registerScene(storyboard, "UninstallerDetailViewController",
                                            [] { return std::make_shared<UninstallerDetailViewController>(); });
        platform::Storyboard::registerScene(storyboard, "UninstallerWindowController", [] {
            auto window = platform::Window::make({{380, 240}, {900, 530}});
            window->setContentViewController(std::make_shared<UninstallerEjectViewController>());
            auto controller = std::make_shared<UninstallerWindowController>();
            controller->setWindow(window);
            controller->window();
            return controller;
        });
    }
    NotificationService::setLeftoversPresenter(
        [](std::vector<CategoryInfo> categories) { UninstallerWindowController::present(std::move(categories)); });
}

}  // namespace sweepora::UninstallerScenes
