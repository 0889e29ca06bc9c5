#pragma once
#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"

namespace sweepora {

// The two panes of both uninstaller pages: the result page's panes, listing applications (searched
// by name) on the left and the current application's items, in their given order, on the right.
class UninstallerPanes : public SystemJunkDetailViewController {
public:
    UninstallerPanes() : SystemJunkDetailViewController(rules()) {}
    // What both skins' uninstaller screens tick and clean: the junk features' ticks; a leftover
    // ticked whole goes whole, opened or not, one ticked in part loses only its ticked items; an
    // application the clean emptied leaves the list.
    static ResultRules rules();

protected:
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    // The header names the feature only: the application is named by its row.
    bool namesCategory() const override { return false; }
};

}  // namespace sweepora
