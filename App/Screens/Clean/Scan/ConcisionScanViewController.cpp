#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"

#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ConcisionScanViewController::loadView() {
    ScanPage::loadView();
    auto folder = platform::Button::make({706, 60, 150, 34});
    std::weak_ptr<ConcisionScanViewController> weak = sharedAs<ConcisionScanViewController>();
    folder->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->selectPathAction();
    };
    view()->addSubview(folder);
    selectScanPath = folder;
}

bool ConcisionScanViewController::choosesFolder() const {
    const auto* feature = hostingFeature();
    return feature && (feature->kind == FeatureKind::Similar || feature->kind == FeatureKind::Duplicate);
}

void ConcisionScanViewController::setView() {
    ScanPage::setView();
    const auto folder = selectScanPath.lock();
    if (!folder) return;
    const bool scanning = flow().look() == ScanFlow::Look::running || flow().look() == ScanFlow::Look::stopping;
    folder->setHidden(!choosesFolder() || scanning);
    const std::string title = SwitchLanguageService::getLocalString("Select Scan Path");
    folder->toolTip = title;
    UIUtil::setBtnAttribute(*folder, title, UIInfo::nsMyUI("clean_rescan_font"));
    // A longer translation shrinks to the button rather than being cut at both ends.
    folder->setAttributedTitle(UIUtil::fittedToWidth(folder->attributedTitle(), folder->frame().width() - 16));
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
    // Nothing is found before a scan.
    if (!scanned) return hideRow(0);
    const auto* feature = hostingFeature();
    int64_t total = 0;
    if (feature)
        for (const auto& category : feature->categoryInfo) total += category.size;
    singleDone(-1, total);
}

void ConcisionScanViewController::scanStarted() {
    totalSize = 0;
    singleDone(-1, 0);
}

void ConcisionScanViewController::categoryDone(int64_t index, int64_t size) {
    if (size < 0) return;
    totalSize += size;
    // The large and old files add up as their categories finish; the others show each category's own.
    const auto link = window();
    const bool runningTotal = link && link->featureInfo() && link->featureInfo()->kind == FeatureKind::LargeAndOldFiles;
    singleDone(index, runningTotal ? totalSize : size);
}

void ConcisionScanViewController::scanEnded(int64_t total) {
    totalSize = total;
    singleDone(-1, total);
    const auto folder = selectScanPath.lock();
    const auto rescan = rescanBtn.lock();
    if (folder && rescan && choosesFolder()) folder->setFrameOrigin({rescan->frame().maxX() + 16, folder->frame().minY()});
}

void ConcisionScanViewController::selectPathAction() {
    const auto* shown = hostingFeature();
    if (!shown) return;
    auto panel = platform::OpenPanel::make();
    panel->allowsMultipleSelection = false;
    panel->canChooseFiles = false;
    panel->canChooseDirectories = true;
    // It opens where the next scan would look, not in the application's working folder.
    panel->directoryURL = platform::URL::fileURLWithPath(shown->kind == FeatureKind::Similar ? SimilarService::path()
                                                                                             : DuplicateService::scanPath());
    std::weak_ptr<ConcisionScanViewController> weak = sharedAs<ConcisionScanViewController>();
    panel->beginSheetModal(view()->window(), [weak, panel](long response) {
        const auto self = weak.lock();
        // An empty answer changes nothing; the folder is taken as the panel names it.
        if (!self || response != platform::modalResponseOK || !panel->url()) return;
        const std::string folder = panel->url()->path();
        if (folder.empty()) return;
        const auto* feature = self->hostingFeature();
        if (!feature) return;
        if (feature->kind == FeatureKind::Duplicate) DuplicateService::setScanPath(folder);
        if (feature->kind == FeatureKind::Similar) SimilarService::setPath(folder);
    });
}

}  // namespace sweepora
