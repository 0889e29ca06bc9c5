#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Uninstaller/VelmoraUninstallerDetailViewController.h"

namespace sweepora {

// The privacy cleaner's result screen: the browsers found on the left, their trace kinds with the
// records on the right. The clean is the privacy engine's, as on the standard skin's screen: it works
// on a copy of the tree away from the main thread, and the controls stay disabled until it ends.
class VelmoraPrivacyDetailViewController : public VelmoraUninstallerDetailViewController {
public:
    void viewWillAppear() override;

protected:
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::string detailCellName() const override { return "VelmoraPrivacyDetailDetailCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    CleanSession::Starter cleanStarter() override;
    CleanSession::Rebuild cleanRebuild() const override;
    std::string cleanedSeparator() const override { return ""; }
};

}  // namespace sweepora
