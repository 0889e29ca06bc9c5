#pragma once
#include <memory>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The alternate skin's one window: scene "RootMainWindowController" of the brand's "Main" storyboard.
// Slightly translucent; once loaded it is the process's main window for good. Its look decides the
// theme table, and every page on screen is restyled when the look changes.
class VelmoraRootMainWindowController : public platform::WindowController {
public:
    // The shown window controller, kept for the life of the process; empty until a window loaded.
    static std::shared_ptr<platform::WindowController>& rootMainWindowController();

    void windowDidLoad() override;

private:
    void appearanceDidChange();
};

}  // namespace sweepora
