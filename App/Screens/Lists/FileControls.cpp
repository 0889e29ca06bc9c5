#include "App/Screens/Lists/FileControls.h"

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Workspace.h"

namespace sweepora {

namespace FileControls {

void preview(const std::string& path) {
    if (path.empty()) return;
    // The panel holds its data source weakly: the one item lives as long as it is shown.
    static std::shared_ptr<PreviewItem> shown;
    shown = std::make_shared<PreviewItem>(path);
    auto& panel = platform::PreviewPanel::shared();
    panel.setDataSource(shown);
    panel.currentPreviewItemIndex = 0;
    panel.reloadData();
    panel.makeKeyAndOrderFront();
}

void reveal(const std::string& path, const std::string& message, const std::string& informative) {
    if (platform::Workspace::selectFile(path)) return;
    platform::Alert alert;
    alert.messageText = message;
    alert.informativeText = informative;
    alert.addButton("OK");
    alert.icon = platform::Image::named("AppIcon");
    alert.runModal();
}

}  // namespace FileControls

void DetailTitleTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    FileControls::preview(path);
}

void DuplicateTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    if (level != 0) FileControls::preview(path);
}

void DetailWatchBtnView::performClick() {
    BtnView::performClick();
    FileControls::preview(path);
}

void DetailOpenFileBtnView::performClick() {
    BtnView::performClick();
    FileControls::reveal(path);
}

}  // namespace sweepora
