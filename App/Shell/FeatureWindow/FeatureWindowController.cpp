/*
 * Links a loaded window to its pages and restyles them when the appearance changes. Loading stores
 * a weak self-reference, registers the appearance observer and hands the controller to the root
 * page. A later change runs from the window to the theme, then the top bar, then the selected
 * page. Both paths stop quietly where a link is missing.
 */
#include "App/Shell/FeatureWindow/FeatureWindowController.h"

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "Platform/AppKit/TabViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

template <class Protocol, class RootPage, class Tabs>
void FeatureWindowController<Protocol, RootPage, Tabs>::windowDidLoad() {
    platform::WindowController::windowDidLoad();
    // Set before the window check, so windowController() answers even when there is no window.
    windowController_ = sharedAs<platform::WindowController>();
    const auto window = this->window();
    if (!window) return;
    window->alphaValue = 0.98;
    AppearanceRestyle::observe(*window, weak_from_this(), [this] { appearanceDidChange(); });
    if (const auto root = std::dynamic_pointer_cast<RootPage>(window->contentViewController()))
        root->setWindowDelegate(std::dynamic_pointer_cast<Protocol>(shared_from_this()));
}

template <class Protocol, class RootPage, class Tabs>
void FeatureWindowController<Protocol, RootPage, Tabs>::appearanceDidChange() {
    const auto window = this->window();
    if (!window) return;
    AppearanceRestyle::switchTheme(*window);
    const auto content = window->contentViewController();
    if (!content) return;
    const auto& children = content->children();
    // Called by hand because a change of appearance does not make the bar appear again, and the
    // bar restyles itself in this method.
    if (!children.empty()) children[0]->viewWillAppear();
    // The tab container of the feature's pages: only its selected page is told.
    const auto tabs = children.size() < 2 ? nullptr : std::dynamic_pointer_cast<Tabs>(children[1]);
    if (const auto page = tabs ? tabs->selectedViewController() : nullptr) AppearanceRestyle::restylePage(*page, true);
}

// The template bodies live in this .cpp, so a new combination of arguments needs its own
// instantiation here or it will not link.
template class FeatureWindowController<CleanWindowControllerProtocol, CleanSuperViewController,
                                       platform::TabViewController>;
template class FeatureWindowController<ToolKitWindowProtocol, ToolKitSuperViewController,
                                       ToolKitBottomViewTabViewController>;

}  // namespace sweepora
