#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Archive/ArchivePageController.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/AppKit/WindowDelegate.h"

namespace sweepora {

// The page of an archive window: drawn again in the theme of a new appearance.
class ArchiveSheet {
public:
    virtual ~ArchiveSheet() = default;
    virtual void restyle() = 0;
};

// Base of the archive tool's small windows: each stays alive while it is open (several may be),
// however it was opened, and lets go of itself when it closes.
class ArchiveWindowController : public platform::WindowController, public platform::WindowDelegate {
public:
    void windowDidLoad() override;
    void windowWillClose(platform::Window&) override;
    // The archive windows now open.
    static std::size_t openCount();

protected:
    // The page reaches up under a transparent, title-less bar and the window moves by it.
    void blendTitleBar();
};

// The extraction window; `windowController` is the one loaded last, whose look the theme takes
// when no main window exists.
class DecompressionWindowController : public ArchiveWindowController {
public:
    static std::shared_ptr<DecompressionWindowController>& windowController();
    void windowDidLoad() override;
};

// The compress window ("Contoller" is how its scene is named).
class CompressWindowContoller : public ArchiveWindowController {
public:
    static std::shared_ptr<CompressWindowContoller>& windowController();
    void windowDidLoad() override;
};

// Opens a new window of the archive scene `identifier` from the toolkit storyboard (or the skin's
// `storyboard`); false when the scene is missing.
bool showArchiveWindow(const std::string& identifier, const std::string& storyboard = "proToolKitModel");

// An archive page's way to its extraction windows: each archive opens a new window of the scene
// `identifier` of `storyboard`, which takes the archive and the receiver when its page is made.
ArchivePageController::ExtractionOpener extractionWindowOpener(std::string identifier,
                                                               std::string storyboard = "proToolKitModel");

// The archive of the next extraction window (`ExternalWindows::decompressionFiles`): as the page
// that opens the window showed it, or, for a file opened from elsewhere, as it is now.
std::optional<platform::ShownArchive> extractionArchive();

}  // namespace sweepora
