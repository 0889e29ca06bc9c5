/*
 * Supplies the duplicate finder's own cell, outline list and category list through the hooks the
 * folding result screen leaves open.
 */
#include "App/Screens/Clean/Finders/DuplicateDetailViewController.h"

#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

void DuplicateDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    // Registered under the same detailCellName() that makeDetailOutlineDD gives its list; a
    // subclass changing that name has to keep both in step.
    DuplicateDetailCellView::registerIn(outline, detailCellName());
}

std::shared_ptr<DetailDetailDD> DuplicateDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<DuplicateDetailDetailDD>(details, detailCellName());
}

std::shared_ptr<DetailCategoryDD> DuplicateDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<DuplicateDetailCategoryDD>(std::move(categories), categoryCellName(),
                                                       sharedAs<DuplicateDetailViewController>());
}

}  // namespace sweepora
