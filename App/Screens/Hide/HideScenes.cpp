#include "App/Screens/Hide/HideScenes.h"

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideLabelViewController.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::HideScenes {

namespace {

template <typename Controller, typename Content>
std::shared_ptr<platform::Responder> windowScene(platform::Rect frame) {
    auto window = platform::Window::make(frame);
    window->setContentViewController(std::make_shared<Content>());
    auto controller = std::make_shared<Controller>();
    controller->setWindow(window);
    controller->window();
    return controller;
}

}  // namespace

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "HiddenOverViewViewController",
                                            [] { return std::make_shared<HiddenOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "HiddenHideViewController",
                                            [] { return std::make_shared<HiddenHideViewController>(); });
        platform::Storyboard::registerScene(storyboard, "HideSetPasscodeWindowController", [] {
            return windowScene<HideSetPasscodeWindowController, HideSetPasscodeViewController>({420, 300, 460, 300});
        });
        platform::Storyboard::registerScene(storyboard, "HideWindowController", [] {
            return windowScene<HideWindowController, HideLabelViewController>({440, 280, 380, 360});
        });
    }
    HideService::cleanLeftovers();
}

}  // namespace sweepora::HideScenes
