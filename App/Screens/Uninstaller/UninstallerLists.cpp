#include "App/Screens/Uninstaller/UninstallerLists.h"

#include "App/Screens/Lists/ListFilter.h"

namespace sweepora {

void UninstallerDetailCategoryDD::filterCategory(const std::string& word) {
    keyword = word;
    filterCategories.clear();
    for (const auto& category : categories)
        if (ListFilter::matches(category.title, keyword)) filterCategories.push_back(category);
}

void UninstallerDetailDetailDD::reloadDetails(std::vector<DetailInfoPtr> list) {
    details = std::move(list);
    filterDetails_.clear();
    for (const auto& item : details)
        if (ListFilter::matches(item->title, keyword)) filterDetails_.push_back(item);
}

}  // namespace sweepora
