#include "App/Screens/Uninstaller/UninstallerPanes.h"

#include "App/Screens/Uninstaller/UninstallerLists.h"
#include "App/Service/Uninstaller/UninstallerService.h"

namespace sweepora {

CleanSession::Rebuild UninstallerPanes::cleanRebuild() const { return afterUninstall(); }

CleanSession::Rebuild UninstallerPanes::afterUninstall() {
    return [](std::vector<CategoryInfo> finishCategory, const CleanSelection::Parents& hadChildren) {
        return UninstallerService::updateCategory(CleanSelection::afterClean(std::move(finishCategory), hadChildren));
    };
}

std::shared_ptr<DetailCategoryDD> UninstallerPanes::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<UninstallerDetailCategoryDD>(std::move(categories), "DetailCategoryCellView",
                                                         std::weak_ptr<UninstallerPanes>(sharedAs<UninstallerPanes>()));
}

std::shared_ptr<DetailDetailDD> UninstallerPanes::makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<UninstallerDetailDetailDD>(details, detailCellName());
}

}  // namespace sweepora
