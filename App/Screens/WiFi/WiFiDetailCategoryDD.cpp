#include "App/Screens/WiFi/WiFiDetailCategoryDD.h"

namespace sweepora {

bool WiFiDetailCategoryDD::shouldSelectRow(platform::TableView& tableView, int row) {
    const int current = currentRow();
    if (auto cell = rowCell(tableView.viewAt(0, current))) updateCellView(false, *cell, current);
    if (auto cell = rowCell(tableView.viewAt(0, row))) updateCellView(true, *cell, row);
    if (categoryClickEvent) categoryClickEvent(row);
    return true;
}

std::shared_ptr<DetailCategoryCellView> WiFiDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<MaintenanceRootTableCellView>(std::move(view));
}

}  // namespace sweepora
