#include "App/Screens/Ntfs/USBWindows.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

// The theme follows the window's look, and its page is drawn again in it.
void restyleWithAppearance(platform::WindowController& controller) {
    auto* owner = &controller;
    AppearanceRestyle::observe(*controller.window(), controller.weak_from_this(), [owner] {
        const auto shown = owner->window();
        AppearanceRestyle::switchTheme(*shown);
        if (const auto page = shown->contentViewController()) page->viewWillAppear();
    });
}

}  // namespace

std::shared_ptr<USBWindowController>& USBWindowController::windowController() {
    static std::shared_ptr<USBWindowController> published;
    return published;
}

void USBWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    windowController() = std::static_pointer_cast<USBWindowController>(shared_from_this());
    restyleWithAppearance(*this);
}

void USBGuideWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    restyleWithAppearance(*this);
}

namespace USBWindows {

void showVolumes() {
    auto controller = USBWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<USBWindowController>("proToolKitModel", "USBWindowController");
    if (controller) controller->showWindow();
}

std::shared_ptr<USBGuideWindowController> showGuide() {
    // Each guide is kept while its window is on screen.
    static std::vector<std::shared_ptr<USBGuideWindowController>> open;
    std::erase_if(open, [](const auto& guide) { return !guide->window()->isVisible(); });
    auto controller =
        SceneLoader::instantiateAs<USBGuideWindowController>("proToolKitModel", "USBGuideWindowController");
    if (!controller) return nullptr;
    controller->showWindow();
    open.push_back(controller);
    return controller;
}

}  // namespace USBWindows

}  // namespace sweepora
