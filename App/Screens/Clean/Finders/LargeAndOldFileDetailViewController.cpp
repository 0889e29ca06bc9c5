/*
 * Replaces the duplicate screen's cells and lists with those for large and old files, overriding
 * registration and list building together so that both keep using one cell name.
 */
#include "App/Screens/Clean/Finders/LargeAndOldFileDetailViewController.h"

#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

void LargeAndOldFileDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    DetailDetailCellView::registerIn(outline, detailCellName());
}

std::shared_ptr<DetailDetailDD> LargeAndOldFileDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    auto list = std::make_shared<iPhotoJunkDetailDetailDD>(details, detailCellName());
    // Set before the list is handed out, so the outline never works with another value.
    list->cellImageViewShowData = false;
    return list;
}

// This screen overrides categoryCellName(), so its category cell has to be registered under that
// name too.
void LargeAndOldFileDetailViewController::registerCategoryCells(platform::TableView& table) const {
    LargeAndOldFileDetailCategoryCellView::registerIn(table, categoryCellName());
}

std::shared_ptr<DetailCategoryDD> LargeAndOldFileDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<LargeAndOldFileDetailCategoryDD>(std::move(categories), categoryCellName(),
                                                             sharedAs<LargeAndOldFileDetailViewController>());
}

}  // namespace sweepora
