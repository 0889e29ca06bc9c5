#include "App/Screens/Lists/FileControls.h"

#include "App/Screens/Lists/Thumbnails.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Foundation/FileManager.h"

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

void showFolder(const std::string& path) { reveal(path, "ERROR", "This file can not be opened!"); }

}  // namespace FileControls

void DetailDetailPathTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    FileControls::reveal(path);
}

void MyQLPreviewView::setPreviewItem(const JPQuickLookItem& item) {
    endPage();
    item_ = item;
    if (!picture_) {
        picture_ = platform::ImageView::make(bounds());
        picture_->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
        addSubview(picture_);
    }
    picture_->setFrame(bounds());
    const std::string path = item.previewItemURL ? item.previewItemURL->path() : std::string();
    // The item's icon until (and unless) a picture's thumbnail replaces it.
    picture_->setImage(platform::Image::named(platform::FileManager::isDirectory(path) ? "file_manager" : "File"));
    if (path.empty()) return;
    wanted_ = Thumbnails::interest();
    std::weak_ptr<platform::ImageView> shown = picture_;
    const auto image = Thumbnails::request(
        path, bounds().size, 2,
        [shown](std::shared_ptr<platform::Image> thumbnail) {
            if (const auto view = shown.lock(); view && thumbnail) view->setImage(thumbnail);
        },
        wanted_);
    if (image) picture_->setImage(image);
}

void MyQLPreviewView::endPage() {
    if (wanted_) wanted_->store(false);
    wanted_.reset();
    item_.reset();
    if (picture_) picture_->setImage(nullptr);
}

void DetailTitleTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    FileControls::preview(path);
}

void DuplicateTextField::mouseEntered(const platform::Event& event) {
    platform::TextField::mouseEntered(event);
    if (level != 0) Pointer::showHand();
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
