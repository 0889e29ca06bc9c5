/*
 * Filters and sorts a table's categories in a copy, leaving the full list untouched. `searchFiles`
 * rebuilds the copy from the full list, so it also undoes an earlier `sort`; `reloadData` swaps
 * the full list and repeats the last search. Row numbers refer to the copy.
 */
#include "App/Screens/Earlier/CategoryDD.h"

#include <algorithm>

#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/RowViews.h"

namespace sweepora {

CategoryDD::CategoryDD(std::vector<Category> cates, std::function<void(int row)> onSelectRow)
    : categories(std::move(cates)), selectCategoryRow(std::move(onSelectRow)) {}

void CategoryDD::searchFiles(const std::string& text) {
    keywords = text;
    filterFiles.clear();
    for (const auto& category : categories)
        if (ListFilter::matches(category.title, keywords)) filterFiles.push_back(category);
}

// Swapping the operands for descending order, rather than negating the result, keeps the
// comparison strict, and the stable sort leaves ties as they were: sizes 5, 9, 5 become 9, 5, 5
// with the two fives in their former order. Any other `sortby` changes nothing.
void CategoryDD::sort(const std::string& sortDirection, const std::string& sortby) {
    const bool up = ListFilter::ascending(sortDirection);
    auto order = [&](auto key) {
        std::stable_sort(filterFiles.begin(), filterFiles.end(),
                         [&](const Category& a, const Category& b) { return up ? key(a) < key(b) : key(b) < key(a); });
    };
    if (sortby == "name") order([](const Category& category) { return category.title; });
    if (sortby == "size") order([](const Category& category) { return category.size; });
}

void CategoryDD::reloadData(std::vector<Category> cates) {
    categories = std::move(cates);
    searchFiles(keywords);
}

int CategoryDD::numberOfRows(platform::TableView&) { return static_cast<int>(filterFiles.size()); }

bool CategoryDD::shouldSelectRow(platform::TableView&, int row) {
    // The callback runs before the selection is granted, and its row indexes `filterFiles`, not
    // `categories`.
    if (selectCategoryRow) selectCategoryRow(row);
    return true;
}

std::shared_ptr<platform::TableRowView> CategoryDD::rowViewFor(platform::TableView&, int) {
    auto rowView = std::make_shared<CustomHighlineRowView>();
    rowView->setTableSelectColor(UIInfo::nsColor("category_select_font"));
    return rowView;
}

}  // namespace sweepora
