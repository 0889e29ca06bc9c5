#pragma once
#include <memory>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/AppKit/WindowDelegate.h"

namespace sweepora {

// The window of a Trash-leftovers page: slightly translucent, following the system appearance
// (the theme switches and the page lays itself out again). Every open one is kept until its window
// closes, each with its own list.
class UninstallerWindowController : public platform::WindowController, public platform::WindowDelegate {
public:
    using WindowController::WindowController;

    // The controllers of the open Trash-leftovers windows, oldest first.
    static std::vector<std::shared_ptr<UninstallerWindowController>>& openWindows();
    // A new window for `categories`, from the toolkit storyboard's scene, shown; null when the scene
    // is missing.
    static std::shared_ptr<UninstallerWindowController> present(std::vector<CategoryInfo> categories);

    void windowDidLoad() override;
    void windowWillClose(platform::Window& window) override;
};

}  // namespace sweepora
