/*
 * Runs the load and restyle steps of a toolkit feature's window. Loading registers an appearance
 * observer and makes the controller the root page's window delegate, through which the screens
 * reach the feature and module. A change of appearance then switches the theme, refreshes the top
 * bar and restyles the selected screen.
 */
#include "App/Shell/FeatureWindow/ToolKitMainWindowController.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ToolKitMainWindowController::windowDidLoad() {
    // Skips the template base's version, whose steps are repeated below; calling it as well would
    // observe the appearance twice.
    platform::WindowController::windowDidLoad();
    windowController_ = sharedAs<platform::WindowController>();
    const auto window = this->window();
    if (!window) return;
    window->alphaValue = 0.98;
    std::weak_ptr<ToolKitMainWindowController> weak = sharedAs<ToolKitMainWindowController>();
    window->observeEffectiveAppearance([weak](platform::Window&) {
        if (const auto self = weak.lock()) self->appearanceDidChange();
    });
    if (const auto root = std::dynamic_pointer_cast<ToolKitSuperViewController>(window->contentViewController()))
        root->setWindowDelegate(std::dynamic_pointer_cast<ToolKitWindowProtocol>(shared_from_this()));
}

void ToolKitMainWindowController::appearanceDidChange() {
    const auto window = this->window();
    if (!window) return;
    AppearanceRestyle::switchTheme(*window);
    const auto content = window->contentViewController();
    if (!content) return;
    const auto& children = content->children();
    if (!children.empty()) children[0]->viewWillAppear();
    const auto tabs =
        children.size() < 2 ? nullptr : std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(children[1]);
    // With fewer than two children, or a second child of another type, `tabs` is null and no page
    // is restyled.
    if (const auto page = tabs ? tabs->selectedViewController() : nullptr) AppearanceRestyle::restylePage(*page, true);
}

}  // namespace sweepora
