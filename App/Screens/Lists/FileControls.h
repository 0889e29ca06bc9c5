#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The controls of a file row that act on the row's file, kept in `path` by the row builder and
// used as it is (bytes, never percent-decoded): our rows hold plain paths, not URL texts, so
// decoding would reveal a file whose name holds "%20" under another name.
namespace FileControls {

// Shows the file in the shared preview panel.
void preview(const std::string& path);
// Shows the file in the file manager, else says so with `message` (and `informative`).
void reveal(const std::string& path, const std::string& message = "Open File Fail", const std::string& informative = {});
// Shows the file in the file manager, else says "ERROR" / "This file can not be opened!".
void showFolder(const std::string& path);

// The shared preview panel's one item.
class PreviewItem : public platform::PreviewPanelDataSource {
public:
    explicit PreviewItem(std::string path) : path_(std::move(path)) {}
    long numberOfPreviewItems() override { return 1; }
    platform::URL previewItem(long) override { return platform::URL::fileURLWithPath(path_); }

private:
    std::string path_;
};

}  // namespace FileControls

// The item an embedded preview shows: a file and its title.
struct JPQuickLookItem {
    std::optional<platform::URL> previewItemURL;
    std::optional<std::string> previewItemTitle;
};

// A row's title: a click previews the file.
class DetailTitleTextField : public PointingHand<platform::TextField, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
    std::string path;
    void mouseDown(const platform::Event& event) override;
};

// The title of a duplicate group tree's row: a member's (below level 0) shows the pointing hand and
// a click previews its file; a group row keeps the arrow and previews nothing.
class DuplicateTextField : public PointingHand<platform::TextField, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
    int level = 0;
    std::string path;
    void mouseEntered(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
};

// A row's path: a click shows the file in the file manager.
class DetailDetailPathTextField : public PointingHand<platform::TextField, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
    std::string path;
    void mouseDown(const platform::Event& event) override;
};

// An embedded preview of one file that never takes the keyboard focus, so clicking it leaves the
// focus where it was: a picture's thumbnail, a PDF document's first page, the start of a text file
// in a fixed-width font, else the file's icon (a folder's too). Pictures and contents are read off
// the main thread; what arrives after another item was chosen (or the page ended) is dropped.
class MyQLPreviewView : public platform::View {
public:
    // What it shows: the icon while its picture or contents are being read (`reading`) and when it
    // has neither (`icon`).
    enum class Shows { nothing, reading, icon, picture, text };

    using View::View;
    bool acceptsFirstResponder() const override { return false; }
    bool becomeFirstResponder() override { return false; }
    void setPreviewItem(const JPQuickLookItem& item);
    const std::optional<JPQuickLookItem>& previewItem() const { return item_; }
    // Stops showing the item.
    void endPage();

    Shows shows() const { return shows_; }
    std::string shownText() const { return shows_ == Shows::text ? text_->stringValue() : std::string(); }

private:
    // What a file's contents show once the picture reader found no picture in it.
    void readContents(const std::string& path);
    void showPicture(const std::shared_ptr<platform::Image>& picture);
    void showText(const std::string& text);
    std::optional<JPQuickLookItem> item_;
    Shows shows_ = Shows::nothing;
    std::shared_ptr<platform::ImageView> picture_;
    std::shared_ptr<platform::ScrollView> textPage_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<std::atomic<bool>> wanted_;
};

// A row's button that previews the file.
class DetailWatchBtnView : public BtnView {
public:
    using BtnView::BtnView;
    std::string path;
    void performClick() override;
};

// A row's button that reveals the file in the file manager.
class DetailOpenFileBtnView : public BtnView {
public:
    using BtnView::BtnView;
    std::string path;
    void performClick() override;
};

}  // namespace sweepora
