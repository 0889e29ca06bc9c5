#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Lists/RevealOnHoverCellView.h"
#include "App/Service/Scan/FolderInfo.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;

// A row of a flat file list: icon, name, size, box, date and path; `path` is the whole path, for
// the row's controls. While the pointer is over the row a button shows that reveals the file.
class DetailCellView : public RevealOnHoverCellView {
public:
    explicit DetailCellView(platform::Rect frame);
    std::weak_ptr<platform::Button> showFileBTN;
    // How a subclass's showFolder() opens the row; this class never reads it.
    int selectOpenFileKind = 0;
    std::weak_ptr<platform::TextField> detailTitle;
    std::weak_ptr<platform::TextField> detailSize;
    std::weak_ptr<platform::ImageView> detailImage;
    std::weak_ptr<CheckBtn> detailCheck;
    std::weak_ptr<platform::TextField> detailDate;
    std::weak_ptr<platform::TextField> detailPath;
    std::string path;

    static void registerIn(platform::TableView& table, const std::string& identifier);

    // Shows the file in the file manager, else says "ERROR" / "This file can not be opened!".
    virtual void showFolder();

protected:
    // Lays the row's views out, for the factory that made it.
    void build();
    std::shared_ptr<platform::Button> revealButton() const override { return showFileBTN.lock(); }
};

// Data source and delegate of an outline that lists files of the file tree as one flat list,
// searchable by name and sortable by "name", "size" or "date". Rows show nothing until the owner
// searches or reloads; a chosen row hands its file to `selectDetailEvent`. The owner reloads the
// outline after every change.
class DetailDD : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    explicit DetailDD(std::vector<FolderInfoPtr> files);

    const std::string cellViewName = "detailCell";
    std::vector<FolderInfoPtr> files;
    std::vector<FolderInfoPtr> filterFiles;
    std::string keywords;
    std::function<void(const platform::URL& url)> selectDetailEvent;

    void searchFiles(const std::string& text);
    // Orders the shown files; the order is not kept over the next search or reload.
    void sort(const std::string& sortDirection, const std::string& sortby);
    void reloadData(std::vector<FolderInfoPtr> list);

    int numberOfChildren(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& outlineView, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override { return 46; }
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
    bool shouldSelectItem(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::OutlineView& outlineView,
                                                       const platform::OutlineItem& item) override;
};

}  // namespace sweepora
