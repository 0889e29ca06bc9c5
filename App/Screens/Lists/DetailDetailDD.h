#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class GradientLayer;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailOpenFileBtnView;
class DetailTitleTextField;
class OutlineBgView;

// A file row of an outline: the box, the name (a click previews the file), the size, the date and
// the button that shows the file in the file manager.
class DetailDetailCellView : public platform::TableCellView {
public:
    explicit DetailDetailCellView(platform::Rect frame);
    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<DetailTitleTextField> titleTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::TextField> dateTextField;
    std::weak_ptr<DetailOpenFileBtnView> watchPathBtn;
    std::shared_ptr<OutlineBgView> bgView;
    std::string path;

    static void registerIn(platform::TableView& table, const std::string& identifier);

private:
    void build();
};

// Data source and delegate of a file outline over result nodes and their children: the owner's
// full list and the shown copy, filtered by title and sorted ("name", "size", "date" or
// "selection"; "ascending" or any other direction for descending). Rows are not selectable; the
// owner hears box clicks with the node and its parent (none at the top level) and reloads the
// outline after every change.
class DetailDetailDD : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    DetailDetailDD(std::vector<DetailInfoPtr> details, std::string cellName);

    std::vector<DetailInfoPtr> details;
    std::vector<DetailInfoPtr> filterDetails_;
    std::string keyword;
    std::string sortDirection = "ascending";
    std::string sortBy = "name";
    std::string cellName;
    std::function<void(CheckBtn& box, DetailInfo& node, DetailInfo* parent)> checkClickEvent;
    bool ticksEnabled = true;

    void reloadDetails(std::vector<DetailInfoPtr> list);
    void filterDetails(const std::string& word);
    void sortData(const std::string& direction, const std::string& by);

    int numberOfChildren(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& outlineView, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::OutlineView& outlineView,
                                                       const platform::OutlineItem& item) override;
    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override { return 40; }
    bool shouldSelectItem(platform::OutlineView&, const platform::OutlineItem&) override { return false; }

    static std::shared_ptr<platform::GradientLayer> getSelectLayer(const platform::Rect& frame);
    static std::shared_ptr<platform::GradientLayer> getUnSelectLayer(const platform::Rect& frame);

private:
    void refresh();
};

}  // namespace sweepora
