#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/FoldingResultScreen.h"

namespace sweepora {

// The duplicate finder's result screen: its categories ("All" and one per kind of file) on the left,
// the groups of identical copies of the current one, with their copies, on the right. Every tick
// goes to the groups of "All", which the kind categories share, and a group whose every copy is
// ticked shows its first copy unticked: that copy stays. The clean is the finders' clean; what is
// left is regrouped from the disk.
class DuplicateDetailViewController : public FoldingResultScreen {
public:
    DuplicateDetailViewController() : FoldingResultScreen(ResultRules::duplicates()) {}

    // The position of the "All" category in the window's categories.
    int64_t allFinder() const { return FinderResults::allFinder(windowCategories()); }

protected:
    explicit DuplicateDetailViewController(ResultRules rules) : FoldingResultScreen(std::move(rules)) {}

    bool namesCategory() const override { return false; }
    std::string detailCellName() const override { return "DuplicateDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
};

}  // namespace sweepora
