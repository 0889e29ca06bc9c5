#include "App/Screens/Lists/FileControls.h"

#include <algorithm>

#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Imaging/FilePreview.h"

namespace sweepora {

namespace FileControls {

void preview(const std::string& path) {
    // A control whose row was never filled names no file: the file URL of the empty path would
    // preview the program's working folder instead.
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
    platform::Workspace::selectFile(path, [message, informative](bool shown) {
        if (shown) return;
        platform::Alert alert;
        alert.messageText = message;
        alert.informativeText = informative;
        alert.addButton("OK");
        alert.icon = platform::Image::named("AppIcon");
        alert.runModal();
    });
}

void showFolder(const std::string& path) { reveal(path, "ERROR", "This file can not be opened!"); }

}  // namespace FileControls

void DetailDetailPathTextField::mouseDown(const platform::Event& event) {
    PointingHand::mouseDown(event);
    FileControls::reveal(path);
}

namespace {

// Contents are read one file at a time, after the pictures' own queues had their turn.
platform::DispatchQueue& contentsReader() {
    static auto queue = platform::DispatchQueue::serial("previews", platform::QoS::userInitiated);
    return queue;
}

platform::Font fixedWidthFont() {
    for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono"})
        if (auto font = platform::Font::named(family, 12)) return *font;
    return platform::Font::systemFont(12);
}

constexpr double pixelsPerPoint = 2;

// A text file's start, set off from the page's edges.
class PreviewText : public platform::TextField {
public:
    static constexpr double margin = 8;
    using TextField::TextField;

    // As wide as the page it scrolls in and as tall as its text, at least the page: wrapped anew
    // whenever the page is resized.
    void fitToPage() {
        const auto page = superview();
        if (!page) return;
        const platform::Size shown = page->bounds().size;
        const double height =
            platform::TextMeasurer::boundingRect(attributedStringValue(), {shown.width - 2 * margin, 1e7}).height() +
            2 * margin;
        const platform::Rect fitted{0, 0, shown.width, std::max(height, shown.height)};
        if (frame() != fitted) setFrame(fitted);
    }
    void layout() override {
        platform::View::layout();
        fitToPage();
    }

protected:
    platform::Rect textRect() const override { return bounds().insetBy(margin, margin); }
};

}  // namespace

void MyQLPreviewView::setPreviewItem(const JPQuickLookItem& item) {
    endPage();
    item_ = item;
    if (!picture_) {
        picture_ = platform::ImageView::make(bounds());
        picture_->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
        picture_->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
        addSubview(picture_);
    }
    picture_->setFrame(bounds());
    const std::string path = item.previewItemURL ? item.previewItemURL->path() : std::string();
    const bool folder = !path.empty() && platform::FileManager::isDirectory(path);
    // The item's icon until (and unless) its picture or contents replace it.
    FileIcons::showIn(picture_, ImageRef::iconForFile(path), folder ? "file_manager" : "File");
    shows_ = Shows::icon;
    if (path.empty() || folder) return;
    shows_ = Shows::reading;
    wanted_ = Thumbnails::interest();
    const std::weak_ptr<MyQLPreviewView> self = sharedAs<MyQLPreviewView>();
    const auto wanted = wanted_;
    const auto image = Thumbnails::request(
        path, bounds().size, pixelsPerPoint,
        [self, wanted, path](std::shared_ptr<platform::Image> thumbnail) {
            const auto view = self.lock();
            if (!view || !wanted->load()) return;
            thumbnail ? view->showPicture(thumbnail) : view->readContents(path);
        },
        wanted_);
    if (image) showPicture(image);
}

void MyQLPreviewView::readContents(const std::string& path) {
    const std::weak_ptr<MyQLPreviewView> self = sharedAs<MyQLPreviewView>();
    const auto wanted = wanted_;
    const int width = std::max(1, static_cast<int>(bounds().width() * pixelsPerPoint));
    const int height = std::max(1, static_cast<int>(bounds().height() * pixelsPerPoint));
    contentsReader().async([self, wanted, path, width, height] {
        if (!wanted->load()) return;
        auto contents = std::make_shared<platform::FilePreview::Contents>(
            platform::FilePreview::read(path, width, height, [wanted] { return !wanted->load(); }));
        platform::DispatchQueue::main().async([self, wanted, contents] {
            const auto view = self.lock();
            if (!view || !wanted->load()) return;
            using Kind = platform::FilePreview::Contents::Kind;
            view->shows_ = Shows::icon;
            if (contents->kind == Kind::text) view->showText(contents->text);
            if (auto& page = contents->page; contents->kind == Kind::document && page)
                view->showPicture(platform::Image::withPixels({page->width / pixelsPerPoint, page->height / pixelsPerPoint},
                                                              page->width, page->height, std::move(page->pixels)));
        });
    });
}

void MyQLPreviewView::showPicture(const std::shared_ptr<platform::Image>& picture) {
    picture_->setImage(picture);
    shows_ = Shows::picture;
}

void MyQLPreviewView::showText(const std::string& text) {
    if (!textPage_) {
        textPage_ = platform::ScrollView::make(bounds());
        textPage_->setHasVerticalScroller(true);
        textPage_->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
        text_ = std::make_shared<PreviewText>();
        text_->isEditable = false;
        text_->isSelectable = false;
        text_->isBezeled = false;
        text_->drawsBackground = false;
        text_->maximumNumberOfLines = 0;
        text_->lineBreakMode = platform::LineBreakMode::byWordWrapping;
        text_->font = fixedWidthFont();
        textPage_->setDocumentView(text_);
        addSubview(textPage_);
    }
    textPage_->setFrame(bounds());
    textPage_->setHidden(false);
    picture_->setHidden(true);
    text_->setStringValue(text);
    static_cast<PreviewText&>(*text_).fitToPage();
    textPage_->scrollToPoint({0, 0});
    shows_ = Shows::text;
}

void MyQLPreviewView::endPage() {
    if (wanted_) wanted_->store(false);
    wanted_.reset();
    item_.reset();
    shows_ = Shows::nothing;
    if (picture_) {
        picture_->setImage(nullptr);
        picture_->setHidden(false);
    }
    if (textPage_) textPage_->setHidden(true);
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
