#include "App/Screens/Uninstaller/UninstallerWindowController.h"

#include <algorithm>

#include "App/Screens/Uninstaller/UninstallerEjectViewController.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

std::vector<std::shared_ptr<UninstallerWindowController>>& UninstallerWindowController::openWindows() {
    static std::vector<std::shared_ptr<UninstallerWindowController>> open;
    return open;
}

std::shared_ptr<UninstallerWindowController> UninstallerWindowController::present(std::vector<CategoryInfo> categories) {
    const auto controller =
        SceneLoader::instantiateAs<UninstallerWindowController>("proToolKitModel", "UninstallerWindowController");
    if (!controller) return nullptr;
    const auto window = controller->window();
    if (const auto page =
            std::dynamic_pointer_cast<UninstallerEjectViewController>(window ? window->contentViewController() : nullptr))
        page->setCategories(std::move(categories));
    openWindows().push_back(controller);
    controller->showWindow();
    return controller;
}

void UninstallerWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    const auto window = this->window();
    if (!window) return;
    window->alphaValue = 0.98;
    window->setDelegate(std::static_pointer_cast<UninstallerWindowController>(shared_from_this()));
    AppearanceRestyle::observe(*window, weak_from_this(), [this] {
        const auto shown = this->window();
        if (!shown) return;
        AppearanceRestyle::switchTheme(*shown);
        if (const auto page = shown->contentViewController()) page->viewWillAppear();
    });
}

void UninstallerWindowController::windowWillClose(platform::Window&) {
    // Let go once the close has run, not from inside it.
    platform::DispatchQueue::main().async([weak = weak_from_this()] {
        const auto self = weak.lock();
        auto& open = openWindows();
        std::erase_if(open, [&](const auto& controller) { return controller == self; });
    });
}

}  // namespace sweepora
