#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// A row of a category list: icon, title, description, size and box. It has no behaviour of its own.
class CategoryCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;
    std::weak_ptr<platform::ImageView> categoryImage;
    std::weak_ptr<platform::TextField> categoryTitle;
    std::weak_ptr<platform::TextField> categoryDescription;
    std::weak_ptr<platform::TextField> categorySize;
    std::weak_ptr<platform::Button> categoryCheck;
    std::vector<FolderInfoPtr> files;

    // Lets `table` make these cells under `identifier` ("categoryCell" for the base list).
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// Data source and delegate of a table of categories of the earlier module table: the owner's full
// list and the shown one, searched by title and sorted by "name" or "size". The shown list stays
// empty until the owner searches or reloads; asking whether a row may be chosen tells
// `selectCategoryRow` its row in the shown list. Lists of other features keep all of this and bring
// their own cell. Nothing here reloads the table: the owner does, after every change.
class CategoryDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    CategoryDD(std::vector<Category> cates, std::function<void(int row)> onSelectRow);

    std::vector<Category> categories;
    std::vector<Category> filterFiles;
    std::string keywords;
    const std::string cellViewName = "categoryCell";
    std::function<void(int row)> selectCategoryRow;

    // "ascending" sorts up, any other direction down; by "name" (plain byte order, so every
    // capital letter before every small one; the titles come from our own tables in one normal
    // form, so canonically equal titles are equal bytes) or "size"; another key keeps the order.
    void sort(const std::string& sortDirection, const std::string& sortby);
    // The categories whose title contains `text` (letters without case), in the list's order.
    void searchFiles(const std::string& text);
    // A new list, searched with the last search text; the last sort is gone.
    void reloadData(std::vector<Category> cates);

    int numberOfRows(platform::TableView& tableView) override;
    double heightOfRow(platform::TableView&, int) override { return 69; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
    bool shouldSelectRow(platform::TableView& tableView, int row) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView& tableView, int row) override;
};

}  // namespace sweepora
