/*
 * Opens the volume window and the guide window from their scenes and redraws both when the look
 * changes. The volume window publishes itself in a static pointer as it loads, which later
 * requests reuse; guide windows are new each time and are kept alive in a list.
 */
#include "App/Screens/Ntfs/USBWindows.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace USBWindows {

void followAppearance(platform::WindowController& controller) {
    // A plain pointer, since a strong capture could keep the controller alive through its own
    // observer. The controller must already be owned by a shared_ptr for weak_from_this() to refer
    // to it.
    auto* owner = &controller;
    AppearanceRestyle::observe(*controller.window(), controller.weak_from_this(), [owner] {
        const auto shown = owner->window();
        AppearanceRestyle::switchTheme(*shown);
        // Runs after the theme switch, so that the page picks up the new colours.
        if (const auto page = shown->contentViewController()) page->viewWillAppear();
    });
}

}  // namespace USBWindows

std::shared_ptr<USBWindowController>& USBWindowController::windowController() {
    static std::shared_ptr<USBWindowController> published;
    return published;
}

void USBWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    windowController() = std::static_pointer_cast<USBWindowController>(shared_from_this());
    USBWindows::followAppearance(*this);
}

void USBGuideWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    USBWindows::followAppearance(*this);
}

namespace USBWindows {

void showVolumes() {
    auto controller = USBWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<USBWindowController>("proToolKitModel", "USBWindowController");
    if (controller) controller->showWindow();
}

void keepWhileShown(std::shared_ptr<platform::WindowController> controller) {
    static std::vector<std::shared_ptr<platform::WindowController>> open;
    // Controllers of closed windows are let go here, at the next guide, and not at the moment of
    // closing.
    std::erase_if(open, [](const auto& shown) { return !shown->window()->isVisible(); });
    open.push_back(std::move(controller));
}

std::shared_ptr<USBGuideWindowController> showGuide() {
    auto controller =
        SceneLoader::instantiateAs<USBGuideWindowController>("proToolKitModel", "USBGuideWindowController");
    if (!controller) return nullptr;
    controller->showWindow();
    keepWhileShown(controller);
    return controller;
}

}  // namespace USBWindows

}  // namespace sweepora
