#include "App/Alternate/Uninstaller/VelmoraUninstallerDetailViewController.h"

#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Uninstaller/Lists/VelmoraUninstallerLists.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"

namespace sweepora {

void VelmoraUninstallerDetailViewController::registerCategoryCells(platform::TableView& table) const {
    VelmoraUninstallerDetailCategoryCellView::registerIn(table, categoryCellName());
}

std::shared_ptr<DetailCategoryDD> VelmoraUninstallerDetailViewController::makeCategoryTableDD(
    std::vector<CategoryInfo> categories) {
    return std::make_shared<VelmoraUninstallerDetailCategoryDD>(std::move(categories), categoryCellName(), panesSelf());
}

void VelmoraUninstallerDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    VelmoraDetailDetailCellView::registerIn(outline, detailCellName(), detailWidth() - 21);
}

std::shared_ptr<DetailDetailDD> VelmoraUninstallerDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<VelmoraUninstallerDetailDetailDD>(details, detailCellName());
}

void VelmoraUninstallerDetailViewController::backAction() {
    const auto window = hostingWindow();
    const auto& scans = VelmoraMainTabViewController::toolkitTabDictIndex;
    const auto scan = scans.find(VelmoraUninstallerOverViewController::toolkitIndex(window.get()));
    if (scan == scans.end()) return;
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(window->featureInfo()->title, scan->second));
}

}  // namespace sweepora
