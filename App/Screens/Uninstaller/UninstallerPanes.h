#pragma once
#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"

namespace sweepora {

// The two panes of both uninstaller pages: the result page's panes, listing applications (searched
// by name) on the left and the current application's items, in their given order, on the right.
class UninstallerPanes : public SystemJunkDetailViewController {
public:
    // The applications after a clean: an application the clean emptied leaves the list. Both skins'
    // uninstaller screens rebuild so.
    static CleanSession::Rebuild afterUninstall();

protected:
    // An application the clean emptied leaves the list.
    CleanSession::Rebuild cleanRebuild() const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
};

}  // namespace sweepora
