#pragma once
#include <memory>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora::test {

// A table that shows `list` in its rows of kind "cell".
inline std::shared_ptr<platform::TableView> shownIn(const std::shared_ptr<DetailCategoryDD>& list) {
    auto table = platform::TableView::make({0, 0, 320, 200});
    table->addTableColumn(platform::TableColumn::make("c", 320));
    DetailCategoryCellView::registerIn(*table, "cell");
    table->setDataSource(list);
    table->setDelegate(list);
    list->reloadCategory(list->categories);
    table->reloadData();
    return table;
}

}  // namespace sweepora::test
