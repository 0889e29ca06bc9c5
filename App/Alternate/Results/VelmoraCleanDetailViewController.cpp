/*
 * Supplies the category list and the item outline for the junk and trash results, while the base
 * class builds the page around them. Each pair of methods shares one cell name: the register
 * method files a row factory under it, and the make method hands it to the data source that asks
 * for such rows.
 */
#include "App/Alternate/Results/VelmoraCleanDetailViewController.h"

#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"
#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "Platform/AppKit/OutlineView.h"

namespace sweepora {

void VelmoraCleanDetailViewController::registerCategoryCells(platform::TableView& table) const {
    VelmoraDetailCategoryCellView::registerIn(table, categoryCellName(), VelmoraDetailCategoryDD::rowHeight, true);
}

std::shared_ptr<DetailCategoryDD> VelmoraCleanDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<VelmoraDetailCategoryDD>(std::move(categories), categoryCellName(), panesSelf());
}

void VelmoraCleanDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    // Rows are 20 narrower than the pane, itself detailWidth() - 1: 579 in 599 for a detailWidth()
    // of 600.
    VelmoraDetailDetailCellView::registerIn(outline, detailCellName(), detailWidth() - 21);
}

std::shared_ptr<DetailDetailDD> VelmoraCleanDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<VelmoraDetailDetailDD>(details, detailCellName());
}

}  // namespace sweepora
