#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

// Data source and delegate of a table over earlier-table categories, one row each: the owner's
// full list and the shown copy, which stays empty until the owner searches or reloads. A chosen
// row goes to `selectCategoryRow`. The owner reloads the table after every change.
class CategoryDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    CategoryDD(std::vector<Category> cates, std::function<void(int row)> onSelectRow);
    virtual ~CategoryDD() = default;

    std::vector<Category> categories;
    std::vector<Category> filterFiles;
    std::string keywords;
    std::string cellViewName = "categoryCell";
    std::function<void(int row)> selectCategoryRow;

    // The categories whose title holds the keywords, regardless of case; all for none.
    void searchFiles(const std::string& text);
    // By "name" or "size", "ascending" from the smallest, otherwise from the largest.
    void sort(const std::string& sortDirection, const std::string& sortby);
    void reloadData(std::vector<Category> cates);

    int numberOfRows(platform::TableView& tableView) override;
    double heightOfRow(platform::TableView&, int) override { return 69; }
    bool shouldSelectRow(platform::TableView& tableView, int row) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView& tableView, int row) override;
};

}  // namespace sweepora
