#include "App/Screens/Uninstaller/UninstallerPanes.h"

#include "App/Screens/Uninstaller/UninstallerLists.h"
#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Uninstaller/UninstallerService.h"

namespace sweepora {

ResultRules UninstallerPanes::rules() {
    auto rules = ResultRules::junk();
    rules.starter = CleanServices::cleanWholeItems;
    rules.rebuild = [](std::vector<CategoryInfo> finishCategory, const CleanSelection::Parents& hadChildren) {
        return UninstallerService::updateCategory(CleanSelection::afterClean(std::move(finishCategory), hadChildren));
    };
    return rules;
}

std::shared_ptr<DetailCategoryDD> UninstallerPanes::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<UninstallerDetailCategoryDD>(std::move(categories), "DetailCategoryCellView",
                                                         std::weak_ptr<UninstallerPanes>(sharedAs<UninstallerPanes>()));
}

std::shared_ptr<DetailDetailDD> UninstallerPanes::makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<UninstallerDetailDetailDD>(details, detailCellName());
}

}  // namespace sweepora
