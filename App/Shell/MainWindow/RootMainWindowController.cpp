#include "App/Shell/MainWindow/RootMainWindowController.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/AppearanceRule.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<platform::WindowController> RootMainWindowController::rootMainWindowController;

void RootMainWindowController::showMainWindow() {
    if (rootMainWindowController) {
        rootMainWindowController->showWindow();
        return;
    }
    // The new controller records itself when its window loads.
    if (const auto controller =
            SceneLoader::instantiateAs<platform::WindowController>("Main", "RootMainWindowController"))
        controller->showWindow();
}

std::string RootMainWindowController::appearanceName() {
    if (!rootMainWindowController) return {};
    return AppearanceRule::nameOf(rootMainWindowController->window().get());
}

void RootMainWindowController::windowDidLoad() {
    platform::WindowController::windowDidLoad();
    rootMainWindowController = sharedAs<platform::WindowController>();
    const auto window = this->window();
    if (!window) return;
    // The main window is always slightly translucent.
    window->alphaValue = 0.988;
    AppearanceRestyle::observe(*window, weak_from_this(), [this] { appearanceDidChange(); });
    // The same title for every brand and product; the root view hides it.
    window->setTitle("Lumivex");
}

void RootMainWindowController::appearanceDidChange() {
    const auto window = this->window();
    if (!window) return;
    AppearanceRestyle::switchTheme(*window);
    const auto content = window->contentViewController();
    if (!content) return;
    const auto& children = content->children();
    if (const auto top = children.empty() ? nullptr : std::dynamic_pointer_cast<TopMainViewController>(children[0]))
        top->viewWillAppear();
    const auto tabs = children.size() < 2 ? nullptr : std::dynamic_pointer_cast<BottomTabViewController>(children[1]);
    if (!tabs) return;
    auto page = tabs->selectedViewController();
    // A module container shows the child of its edition: that child is the page on screen, and it
    // is re-themed in every edition; a regular edition's page was left in the old appearance after a
    // switch between light and dark until it came on screen again.
    if (const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(page))
        page = container->shownChild();
    if (page) AppearanceRestyle::restylePage(*page, false);
}

}  // namespace sweepora
