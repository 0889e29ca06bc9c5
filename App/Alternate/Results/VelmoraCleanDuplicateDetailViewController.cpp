/*
 * Supplies the category list and the group outline for the duplicate results; the large-and-old
 * screen inherits these methods unchanged. Factories and data sources must use the same cell name,
 * or a row request finds no matching factory.
 */
#include "App/Alternate/Results/VelmoraCleanDuplicateDetailViewController.h"

#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"
#include "App/Alternate/Results/Lists/VelmoraDuplicateDetailDetailDD.h"
#include "Platform/AppKit/OutlineView.h"

namespace sweepora {

void VelmoraCleanDuplicateDetailViewController::registerCategoryCells(platform::TableView& table) const {
    // The height comes from the class that makeCategoryTableDD creates, so the cells and their
    // data source stay in step.
    VelmoraDetailCategoryCellView::registerIn(table, categoryCellName(), VelmoraDuplicateDetailCategoryDD::rowHeight,
                                              false);
}

std::shared_ptr<DetailCategoryDD> VelmoraCleanDuplicateDetailViewController::makeCategoryTableDD(
    std::vector<CategoryInfo> categories) {
    return std::make_shared<VelmoraDuplicateDetailCategoryDD>(std::move(categories), categoryCellName(), panesSelf());
}

void VelmoraCleanDuplicateDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    // 21 less than detailWidth() leaves rows 20 narrower than the pane that loadView lays out.
    VelmoraDuplicateDetailDetailCellView::registerIn(outline, detailCellName(), detailWidth() - 21);
}

std::shared_ptr<DetailDetailDD> VelmoraCleanDuplicateDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<VelmoraDuplicateDetailDetailDD>(details, detailCellName());
}

}  // namespace sweepora
