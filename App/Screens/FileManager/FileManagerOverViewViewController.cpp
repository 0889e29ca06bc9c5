#include "App/Screens/FileManager/FileManagerOverViewViewController.h"

#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<FileManagerShredWindowController>& FileManagerShredWindowController::windowController() {
    static std::shared_ptr<FileManagerShredWindowController> published;
    return published;
}

void FileManagerShredWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    windowController() = std::static_pointer_cast<FileManagerShredWindowController>(shared_from_this());
    // The theme follows the window's look, and the page is drawn again in it.
    AppearanceRestyle::observe(*window(), weak_from_this(), [this] {
        const auto shown = window();
        AppearanceRestyle::switchTheme(*shown);
        if (const auto page = shown->contentViewController()) page->viewWillAppear();
    });
}

void FileManagerOverViewViewController::leftAction() {
    if (const auto shown = feature())
        ToolKitHosting::slide(*this, shown->title, statusEnum::watchFile, platform::transitionSlideLeft);
}

void FileManagerOverViewViewController::watchShredView() {
    auto controller = FileManagerShredWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<FileManagerShredWindowController>("proToolKitModel",
                                                                                  "FileManagerShredWindowController");
    if (controller) controller->showWindow();
}

}  // namespace sweepora
