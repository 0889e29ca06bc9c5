#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Results/VelmoraResultViewController.h"
#include "App/Screens/Uninstaller/UninstallerPanes.h"

namespace sweepora {

// The uninstaller's result screen: the applications found on the left, the current application with
// its leftovers on the right, in the skin's two-pane layout over the panes both skins share. A
// clean takes the emptied applications out of the list: an application with none of its files left
// is no longer installed, and listed off at 0 bytes it would read as found on the disk still. Back
// returns to the feature's scan page.
class VelmoraUninstallerDetailViewController : public VelmoraResultViewController {
public:
    VelmoraUninstallerDetailViewController() : VelmoraResultViewController(UninstallerPanes::rules()) {}

    void backAction() override;

protected:
    std::string categoryCellName() const override { return "VelmoraUninstallerDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::string detailCellName() const override { return "VelmoraDetailDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
};

}  // namespace sweepora
