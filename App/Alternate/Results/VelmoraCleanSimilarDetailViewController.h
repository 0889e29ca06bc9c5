#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Results/VelmoraResultViewController.h"
#include "App/Screens/Clean/Similar/SimilarStyles.h"

namespace platform {
class ImageView;
}

namespace sweepora {

// The alternate skin's result screen of similar pictures: the groups on the left; the current
// group's pictures on the right in the grid or the list style (the styles both skins share, given
// this screen's window and refresh), each with its box. Every appearance starts at the first group;
// the size of what is ticked shows beside Clean until a clean has ended there, and again from the
// next visit on. Clean removes the ticked pictures and what is left is regrouped.
class VelmoraCleanSimilarDetailViewController : public VelmoraResultViewController {
public:
    VelmoraCleanSimilarDetailViewController() : VelmoraResultViewController(ResultRules::similar()) {}

    // The block and the list style with their buttons; made with the view.
    std::shared_ptr<SimilarStyles> styles;
    std::weak_ptr<platform::ImageView> logoImageView;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void setView() override;
    void reloadDetailOutlineView() override;

protected:
    void addDetailPane(platform::View& page, platform::Rect frame) override;
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    void setBusy(bool busy) override;
    void selectionChanged() override;
    void showCleaned(int64_t cleaned) override;
    // A search shows or hides whole groups; the boxes of the groups and of all of them still tick.
    SearchBoxes searchBoxes() const override { return SearchBoxes::wholeCategories; }
    // A clean renumbers the groups that are left: the first of them is current again.
    bool keepsRowAfterClean() const override { return false; }

private:
    // "Selection" and the ticked pictures' size, shown while no clean has ended in this visit.
    void refreshSelectionSize();
    bool cleaned_ = false;
};

}  // namespace sweepora
