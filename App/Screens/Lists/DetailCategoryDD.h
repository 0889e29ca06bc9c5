#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;

// The screen that owns a category list: its current row, in the shown list.
class DetailCategoryDDProtocol {
public:
    virtual ~DetailCategoryDDProtocol() = default;
    virtual int currentCategoryIndex() const = 0;
    virtual void setCurrentCategoryIndex(int index) = 0;
};

// A category row: the box, the icon, the title, the size and the bar that marks the current row.
class DetailCategoryCellView : public platform::TableCellView {
public:
    explicit DetailCategoryCellView(platform::Rect frame);
    std::weak_ptr<CheckBtn> stateBtn;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<platform::TextField> titleTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::View> leftSelectView;
    // Where the title stands on one line, and where it may take two.
    platform::Rect titleLine;
    platform::Rect titleRoom;

    // Lays the title out in its line, or over two lines of its room (UIUtil::wrapTitle), both
    // `spare` points wider to the right (narrower when it is negative).
    void wrapTitle(double spare);
    // How far the size field reaches right of the title's line: what a row without a size gives
    // its title.
    double sizeRoom() const;

    // Lets `table` make cells of this kind under `identifier`.
    static void registerIn(platform::TableView& table, const std::string& identifier);

protected:
    template <class Cell>
    static void registerCells(platform::TableView& table, const std::string& identifier, bool withIcon,
                              bool withBoxAndSize = true);

private:
    void build(bool withIcon, bool withBoxAndSize);
};

template <class Cell>
void DetailCategoryCellView::registerCells(platform::TableView& table, const std::string& identifier, bool withIcon,
                                           bool withBoxAndSize) {
    table.registerViewFactory(identifier, [identifier, withIcon, withBoxAndSize] {
        auto cell = std::make_shared<Cell>(platform::Rect{0, 0, 320, 60});
        cell->identifier = identifier;
        cell->build(withIcon, withBoxAndSize);
        return cell;
    });
}

// The large and old files' category row: the same row without an icon.
class LargeAndOldFileDetailCategoryCellView : public DetailCategoryCellView {
public:
    using DetailCategoryCellView::DetailCategoryCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// A category row of the toolkit's utility lists: the icon, the title and the bar, without box or size.
class MaintenanceRootTableCellView : public DetailCategoryCellView {
public:
    using DetailCategoryCellView::DetailCategoryCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// Data source and delegate of a category table: the owner's full list and the shown copy, which
// stays empty until the owner reloads or filters. The current row is the owner's; the list only
// restyles rows and reports a chosen row. Nothing here reloads the table: the owner does.
class DetailCategoryDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    DetailCategoryDD(std::vector<CategoryInfo> categories, std::string cellName,
                     std::weak_ptr<DetailCategoryDDProtocol> selectRow);
    virtual ~DetailCategoryDD() = default;

    std::vector<CategoryInfo> categories;
    std::vector<CategoryInfo> filterCategories;
    std::string keyword;
    std::string sortDirection = "ascending";
    std::string sortBy = "name";
    std::string cellName;
    // A row was chosen.
    std::function<void(int row)> categoryClickEvent;
    // The box of a row was clicked.
    std::function<void(CheckBtn& box, int row)> checkClickEvent;
    // While false the boxes cannot be clicked (a clean is running).
    bool ticksEnabled = true;

    void reloadCategory(std::vector<CategoryInfo> list);
    // reloadCategory, then the last sort again.
    void reloadCateogryAndSort(std::vector<CategoryInfo> list);
    // Orders the shown categories by "name" (the untranslated titles, byte by byte) or "size";
    // "ascending" or any other direction for descending; another key keeps the order. Both stay
    // for the next reloadCateogryAndSort.
    virtual void sortData(const std::string& direction, const std::string& by);
    // Keeps the categories with a top-level item whose title contains `keyword` (every category
    // where keepsEveryCategory()), each with only those items; an empty keyword keeps everything.
    virtual void filterCategory(const std::string& word);

    int numberOfRows(platform::TableView& tableView) override;
    double heightOfRow(platform::TableView&, int) override { return 60; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
    bool shouldSelectRow(platform::TableView& tableView, int row) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView& tableView, int row) override;
    virtual void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row);
    // Whether the row of `category` shows a size; where it does not, its title takes the size's room.
    virtual bool showsSize(const CategoryInfo&) const { return true; }
    // The row's title: the category's title as a text key, in the chosen language.
    virtual std::string shownTitle(const CategoryInfo& category) const;

protected:
    // Whether a search keeps a category none of whose items match, with no items.
    virtual bool keepsEveryCategory() const { return false; }
    // The table's view as a row of this list, or none when it is not of the list's cell kind.
    virtual std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const;
    // The owner's current row; 0 without an owner.
    int currentRow() const;

private:
    std::weak_ptr<DetailCategoryDDProtocol> selectRow_;
};

// The duplicate finder's category list: the category list itself, under the type its screens keep.
class DuplicateDetailCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
};

// The large and old files' category list: the same rows, drawn and chosen only in its own
// icon-less cells.
class LargeAndOldFileDetailCategoryDD : public DuplicateDetailCategoryDD {
public:
    using DuplicateDetailCategoryDD::DuplicateDetailCategoryDD;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

// The similar pictures' group list: the icon-less rows, and a search keeps or drops whole groups by
// their title, never the pictures inside a group.
class SimilarDetailCategoryDD : public LargeAndOldFileDetailCategoryDD {
public:
    using LargeAndOldFileDetailCategoryDD::LargeAndOldFileDetailCategoryDD;
    void filterCategory(const std::string& word) override;
};

}  // namespace sweepora
