#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Results/VelmoraResultViewController.h"

namespace sweepora {

// The alternate skin's result screen of the duplicate finder: "All" and one category per kind of
// file on the left, the groups of identical copies of the current one on the right. Ticks go to the
// groups of "All", which the kind categories share; a clean never takes a group's last copy, and what
// is left is regrouped.
class VelmoraCleanDuplicateDetailViewController : public VelmoraResultViewController {
public:
    VelmoraCleanDuplicateDetailViewController() : VelmoraResultViewController(ResultRules::duplicates()) {}

    // The position of the "All" category in the window's categories.
    int64_t allFinder() const { return FinderResults::allFinder(windowCategories()); }

protected:
    explicit VelmoraCleanDuplicateDetailViewController(ResultRules rules)
        : VelmoraResultViewController(std::move(rules)) {}

    // A search that leaves no category keeps the current row: clearing it shows the first again.
    int indexWithoutMatch() const override { return currentCategoryIndex(); }
    std::string categoryCellName() const override { return "VelmoraDuplicateDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::string detailCellName() const override { return "VelmoraDuplicateDetailDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
};

// The alternate skin's result screen of large and old files: the four bands on the left, the
// current band's files on the right; a file in a size and an age band is one file to ticks, sizes
// and the clean, and the bands are rebuilt from what is left.
class VelmoraCleanLargeAndOldFileDetailViewController : public VelmoraCleanDuplicateDetailViewController {
public:
    VelmoraCleanLargeAndOldFileDetailViewController()
        : VelmoraCleanDuplicateDetailViewController(ResultRules::largeAndOld()) {}

protected:
    std::string cleanedSeparator() const override { return " "; }
};

}  // namespace sweepora
