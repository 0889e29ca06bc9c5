#include "App/Screens/Hide/HiddenOverViewViewController.h"

#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void HiddenOverViewViewController::viewWillAppear() {
    ToolKitLandingPage::viewWillAppear();
    const auto tabs = parent();
    const auto root = tabs ? std::dynamic_pointer_cast<ToolKitRootViewController>(tabs->parent()) : nullptr;
    if (!root || root->children().empty()) return;
    if (const auto bar = std::dynamic_pointer_cast<ToolKitTopViewController>(root->children().front())) bar->setTopBtn();
}

void HiddenOverViewViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    const auto window = view()->window();
    if (!window || windowClosing_) return;
    windowClosing_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Window::willCloseNotification, window.get(), [](const platform::Notification&) {
            HideService::removeTempPath();
            HideService::clearPassword();
        });
}

void HiddenOverViewViewController::openPasscodeWindow(int kind) {
    HideSetPasscodeViewController::kind = kind;
    auto controller = HideSetPasscodeWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<HideSetPasscodeWindowController>("proToolKitModel",
                                                                                 "HideSetPasscodeWindowController");
    if (!controller) return;
    if (const auto screen = std::dynamic_pointer_cast<HideSetPasscodeViewController>(controller->window()->contentViewController()))
        screen->controller = sharedAs<HiddenOverViewViewController>();
    // A sheet on the hider's window: it cannot fall behind it.
    if (const auto window = view()->window())
        window->beginSheet(controller->window(), {});
    else
        controller->showWindow();
}

}  // namespace sweepora
