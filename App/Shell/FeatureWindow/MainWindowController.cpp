/*
 * Runs the load and restyle steps of a clean feature's window. Loading registers an appearance
 * observer and passes the controller to the root page as its window delegate; the observer later
 * switches the theme and refreshes child 0 and the selected page of child 1.
 */
#include "App/Shell/FeatureWindow/MainWindowController.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "Platform/AppKit/TabViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void MainWindowController::windowDidLoad() {
    // Calls the platform base directly: the template base's version does these same steps and
    // would register a second observer.
    platform::WindowController::windowDidLoad();
    windowController_ = sharedAs<platform::WindowController>();
    const auto window = this->window();
    if (!window) return;
    window->alphaValue = 0.98;
    // The observer holds a weak link, so a change that arrives after the controller is gone does
    // nothing.
    std::weak_ptr<MainWindowController> weak = sharedAs<MainWindowController>();
    window->observeEffectiveAppearance([weak](platform::Window&) {
        if (const auto self = weak.lock()) self->appearanceDidChange();
    });
    if (const auto root = std::dynamic_pointer_cast<CleanSuperViewController>(window->contentViewController()))
        root->setWindowDelegate(std::dynamic_pointer_cast<CleanWindowControllerProtocol>(shared_from_this()));
}

void MainWindowController::appearanceDidChange() {
    const auto window = this->window();
    if (!window) return;
    AppearanceRestyle::switchTheme(*window);
    const auto content = window->contentViewController();
    if (!content) return;
    const auto& children = content->children();
    if (!children.empty()) children[0]->viewWillAppear();
    // The tab container of the scan and result pages: only its selected page is told.
    const auto tabs =
        children.size() < 2 ? nullptr : std::dynamic_pointer_cast<platform::TabViewController>(children[1]);
    if (const auto page = tabs ? tabs->selectedViewController() : nullptr) AppearanceRestyle::restylePage(*page, true);
}

}  // namespace sweepora
