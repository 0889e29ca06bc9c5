#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The controls of a file row that act on the row's file, kept in `path` by the row builder and
// used as it is (bytes, never percent-decoded).
namespace FileControls {

// Shows the file in the shared preview panel.
void preview(const std::string& path);
// Shows the file in the file manager, else says so with `message` (and `informative`).
void reveal(const std::string& path, const std::string& message = "Open File Fail", const std::string& informative = {});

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
class DetailTitleTextField : public PointingHand<platform::TextField> {
public:
    using PointingHand::PointingHand;
    std::string path;
    void mouseDown(const platform::Event& event) override;
};

// The title of a duplicate group tree's row: a click previews a member's file; a group row (level 0)
// previews nothing.
class DuplicateTextField : public PointingHand<platform::TextField> {
public:
    using PointingHand::PointingHand;
    int level = 0;
    std::string path;
    void mouseDown(const platform::Event& event) override;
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
