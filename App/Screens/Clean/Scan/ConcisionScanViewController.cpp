#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"

#include "App/Screens/Clean/Flow/CleanSelection.h"

#include "App/Screens/Clean/Scan/ScanFolderChoice.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ConcisionScanViewController::loadView() {
    ScanPage::loadView();
    auto folder = platform::Button::make({706, 60, 150, 34});
    std::weak_ptr<ConcisionScanViewController> weak = sharedAs<ConcisionScanViewController>();
    folder->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->selectPathAction();
    };
    // Beside the rescan button, on the page's board.
    rescanBtn.lock()->superview()->addSubview(folder);
    selectScanPath = folder;
}

bool ConcisionScanViewController::choosesFolder() const {
    const auto* feature = hostingFeature();
    return feature && ScanFolderChoice::offered(feature->kind);
}

void ConcisionScanViewController::setView() {
    ScanPage::setView();
    const auto folder = selectScanPath.lock();
    if (!folder) return;
    const bool scanning = flow().look() == ScanFlow::Look::running || flow().look() == ScanFlow::Look::stopping;
    folder->setHidden(!choosesFolder() || scanning);
    ScanFolderChoice::setTitle(*folder);
}

void ConcisionScanViewController::lookChanged(ScanFlow::Look look) {
    ScanPage::lookChanged(look);
    if (const auto folder = selectScanPath.lock())
        folder->setHidden(!choosesFolder() || look == ScanFlow::Look::running || look == ScanFlow::Look::stopping);
}

void ConcisionScanViewController::singleDone(int64_t, int64_t size) {
    const auto panel = categoryCustomView.lock();
    const double y = panel ? panel->bounds().height() / 2 - 10 : 0;
    showRow(0, {0, y}, "Found Files", size);
}

void ConcisionScanViewController::showCategories(bool scanned) {
    // Before a scan the line stands with no size.
    if (!scanned) return singleDone(-1, -1);
    const auto* feature = hostingFeature();
    singleDone(-1, feature ? CleanSelection::foundSize(feature->categoryInfo) : 0);
}

void ConcisionScanViewController::scanStarted() {
    totalSize = 0;
    singleDone(-1, 0);
}

void ConcisionScanViewController::categoryDone(int64_t index, int64_t size) {
    if (size < 0) return;
    totalSize += size;
    singleDone(index, addsUp() ? totalSize : size);
}

bool ConcisionScanViewController::addsUp() const {
    // The table gives the large-and-old feature no kind of its own: its scanner is known by number.
    const auto link = window();
    return link && link->featureInfo() && link->featureInfo()->finder == ScanServices::largeAndOldFiles;
}

void ConcisionScanViewController::scanEnded(int64_t total) {
    totalSize = total;
    singleDone(-1, total);
    const auto folder = selectScanPath.lock();
    const auto rescan = rescanBtn.lock();
    if (!folder || !rescan || !choosesFolder()) return;
    // It slides within a second from where it stood to the right of Re-scan, at its own height. Our
    // layers animate one number at a time: the slide is its move along x.
    const platform::Point to{rescan->frame().maxX() + 16, folder->frame().minY()};
    const double from = folder->frame().minX() - to.x;
    folder->setWantsLayer(true);
    folder->layer()->removeAllAnimations();
    folder->setFrameOrigin(to);
    folder->layer()->addAnimation(easedMove("transform.translation.x", from, 0.0, 1.0), "moveSelectPath");
}

void ConcisionScanViewController::selectPathAction() {
    if (const auto* shown = hostingFeature()) ScanFolderChoice::choose(view()->window(), shown->kind);
}

}  // namespace sweepora
