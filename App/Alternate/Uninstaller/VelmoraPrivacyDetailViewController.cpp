#include "App/Alternate/Uninstaller/VelmoraPrivacyDetailViewController.h"

#include "App/Alternate/Uninstaller/Lists/VelmoraPrivacyLists.h"
#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/Screens/Privacy/PrivacyPages.h"

namespace sweepora {

void VelmoraPrivacyDetailViewController::viewWillAppear() {
    // A new scan may have found fewer browsers than the row shown last.
    const auto count = static_cast<int>(windowCategories().size());
    if (currentCategoryIndex() >= count) setCurrentCategoryIndex(count > 0 ? count - 1 : 0);
    VelmoraUninstallerDetailViewController::viewWillAppear();
}

std::shared_ptr<DetailCategoryDD> VelmoraPrivacyDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<VelmoraPrivacyDetailCategoryDD>(std::move(categories), categoryCellName(), panesSelf());
}

void VelmoraPrivacyDetailViewController::registerDetailCells(platform::OutlineView& outline) const {
    VelmoraPrivacyDetailDetailCellView::registerIn(outline, detailCellName(), detailWidth() - 21);
}

std::shared_ptr<DetailDetailDD> VelmoraPrivacyDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<VelmoraPrivacyDetailDetailDD>(details, detailCellName());
}

CleanSession::Starter VelmoraPrivacyDetailViewController::cleanStarter() {
    std::weak_ptr<VelmoraPrivacyDetailViewController> weak = sharedAs<VelmoraPrivacyDetailViewController>();
    return PrivacyPages::cleanStarter([weak]() -> std::shared_ptr<CleanWindowControllerProtocol> {
        const auto self = weak.lock();
        return self ? self->hostingWindow() : nullptr;
    });
}

CleanSession::Rebuild VelmoraPrivacyDetailViewController::cleanRebuild() const { return PrivacyClean::rebuilt; }

}  // namespace sweepora
