/*
 * Styles the finders' settings windows when they load and keeps their theme in step with the
 * appearance. A subclass's windowDidLoad first puts itself into its static slot, then the base
 * sets style and title and registers for appearance changes. On each change the window's theme is
 * switched before the content page prepares itself again, so the page picks its colours under the
 * new theme.
 */
#include "App/Screens/Clean/Settings/ConfigureWindowController.h"

#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ConfigureWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    setWindow();
    const auto shown = window();
    if (!shown) return;
    AppearanceRestyle::observe(*shown, weak_from_this(), [this] {
        const auto current = window();
        if (!current) return;
        AppearanceRestyle::switchTheme(*current);
        if (const auto content = current->contentViewController()) content->viewWillAppear();
    });
}

void ConfigureWindowController::setWindow() {
    const auto shown = window();
    if (!shown) return;
    WindowStyle::makeTitleless(*shown);
    shown->isMovableByWindowBackground = false;
    shown->setTitle(title_);
}

// Returned by reference so that windowDidLoad can assign it. The slot starts null, and once set it
// keeps the controller alive.
std::shared_ptr<DuplicateConfigureWindowController>& DuplicateConfigureWindowController::windowController() {
    static std::shared_ptr<DuplicateConfigureWindowController> shared;
    return shared;
}

void DuplicateConfigureWindowController::windowDidLoad() {
    windowController() = std::static_pointer_cast<DuplicateConfigureWindowController>(shared_from_this());
    ConfigureWindowController::windowDidLoad();
}

std::shared_ptr<SimilarConfigureWindowController>& SimilarConfigureWindowController::windowController() {
    static std::shared_ptr<SimilarConfigureWindowController> shared;
    return shared;
}

void SimilarConfigureWindowController::windowDidLoad() {
    windowController() = std::static_pointer_cast<SimilarConfigureWindowController>(shared_from_this());
    ConfigureWindowController::windowDidLoad();
}

}  // namespace sweepora
