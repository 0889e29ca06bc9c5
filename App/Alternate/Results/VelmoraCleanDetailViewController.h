#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Results/VelmoraResultViewController.h"

namespace sweepora {

// The alternate skin's result screen of the junk features and the trash bins: each category with
// its icon, size and description on the left, its items and their children on the right.
class VelmoraCleanDetailViewController : public VelmoraResultViewController {
public:
    VelmoraCleanDetailViewController() : VelmoraResultViewController(ResultRules::junk()) {}

protected:
    std::string categoryCellName() const override { return "VelmoraDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::string detailCellName() const override { return "VelmoraDetailDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
};

}  // namespace sweepora
