/*
 * Adds a folder button to the common scan screen and fits the scan to finders that walk the user's
 * own folders. The base class builds the page and runs the scan; the button is placed beside View
 * at load, and its title and visibility are settled again on each setView.
 */
#include "App/Alternate/Clean/VelmoraCleanConcisionScanViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Clean/Scan/ScanFolderChoice.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

ScanFlow::Parameters VelmoraCleanConcisionScanViewController::flowParameters() const {
    // These finders walk the user's own folders: nothing to ask first.
    return {.pathUnits = 30, .probes = [](int64_t) { return false; }};
}

void VelmoraCleanConcisionScanViewController::loadView() {
    // The base has to run first: it makes the View button that the folder button's place, resizing
    // mask and board are taken from.
    VelmoraScanScreen::loadView();
    const auto view = viewBtn.lock();
    // View is 40 high at y 36, so the 32-high folder button at y 40 shares its centre line.
    auto folder = platform::Button::make({view->frame().maxX() + 20, view->frame().minY() + 4, 150, 32});
    folder->autoresizingMask = view->autoresizingMask;
    std::weak_ptr<VelmoraCleanConcisionScanViewController> weak = sharedAs<VelmoraCleanConcisionScanViewController>();
    folder->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->selectPathAction();
    };
    // On the board that holds the buttons, beside them.
    if (const auto board = view->superview()) board->addSubview(folder);
    selectPathBtn = folder;
}

void VelmoraCleanConcisionScanViewController::setView() {
    VelmoraScanScreen::setView();
    const auto folder = selectPathBtn.lock();
    if (!folder) return;
    ScanFolderChoice::setTitle(*folder);
    const auto* feature = hostingFeature();
    folder->setHidden(!feature || !ScanFolderChoice::offered(feature->kind));
}

std::string VelmoraCleanConcisionScanViewController::scanWord() const { return AlternateStyling::displayText("Scan"); }

void VelmoraCleanConcisionScanViewController::selectPathAction() {
    if (const auto* feature = hostingFeature()) ScanFolderChoice::choose(view()->window(), feature->kind);
}

}  // namespace sweepora
