#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The standard skin's main window: scene "RootMainWindowController" of storyboard "Main". It keeps a
// process-wide reference to itself, is slightly translucent, and re-themes the visible parts of the
// window when the appearance changes.
class RootMainWindowController : public platform::WindowController {
public:
    // Set when the window has loaded, never cleared.
    static std::shared_ptr<platform::WindowController> rootMainWindowController;

    // Shows the main window, made from storyboard "Main" while none exists.
    static void showMainWindow();
    // The name of the main window's effective appearance; empty without a main window.
    static std::string appearanceName();

    void windowDidLoad() override;

private:
    void appearanceDidChange();
};

}  // namespace sweepora
