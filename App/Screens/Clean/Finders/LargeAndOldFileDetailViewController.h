#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Finders/DuplicateDetailViewController.h"

namespace sweepora {

// The large and old files' result screen: two size and two age categories on the left, the files of
// the current one on the right, with the category's name and description above them. A file big and
// old enough is one node in both of its categories, so a tick shows in both and the "Selection"
// counts it once.
class LargeAndOldFileDetailViewController : public DuplicateDetailViewController {
public:
    LargeAndOldFileDetailViewController() : DuplicateDetailViewController(ResultRules::largeAndOld()) {}
    void homeBackAction() { backHomeAction(); }

protected:
    bool namesCategory() const override { return true; }
    std::string detailCellName() const override { return "DetailDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
};

}  // namespace sweepora
