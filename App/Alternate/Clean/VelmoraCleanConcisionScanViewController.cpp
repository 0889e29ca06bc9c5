#include "App/Alternate/Clean/VelmoraCleanConcisionScanViewController.h"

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
    VelmoraScanScreen::loadView();
    const auto view = viewBtn.lock();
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
    if (const auto folder = selectPathBtn.lock()) ScanFolderChoice::setTitle(*folder);
    const auto window = hostingWindow();
    if (const auto desc = descLabel.lock(); desc && window)
        ScanFolderChoice::showFolder(*desc, ScanFolderChoice::nextFolder(*window));
}

void VelmoraCleanConcisionScanViewController::lookChanged(ScanFlow::Look look) {
    VelmoraScanScreen::lookChanged(look);
    const auto* feature = hostingFeature();
    // The folder is chosen before a scan, not while one runs.
    const bool running = look == ScanFlow::Look::running || look == ScanFlow::Look::stopping;
    if (const auto folder = selectPathBtn.lock())
        folder->setHidden(!feature || !ScanFolderChoice::offered(feature->kind) || running);
}

void VelmoraCleanConcisionScanViewController::selectPathAction() {
    std::weak_ptr<VelmoraCleanConcisionScanViewController> weak = sharedAs<VelmoraCleanConcisionScanViewController>();
    if (const auto* feature = hostingFeature())
        ScanFolderChoice::choose(view()->window(), feature->kind, [weak] {
            if (const auto self = weak.lock()) self->setView();
        });
}

}  // namespace sweepora
