#include "App/Screens/Uninstaller/UninstallerLists.h"

#include <algorithm>

#include "App/Screens/Lists/ListFilter.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "Platform/Foundation/Locations.h"

namespace sweepora {

void UninstallerDetailCategoryDD::filterCategory(const std::string& word) {
    keyword = word;
    filterCategories.clear();
    for (const auto& category : categories)
        if (ListFilter::matches(category.title, keyword)) filterCategories.push_back(category);
}

UninstallerDetailDetailDD::UninstallerDetailDetailDD(std::vector<DetailInfoPtr> list, std::string cell)
    : DetailDetailDD(std::move(list), std::move(cell)) {
    contentsReader = UninstallerService::folderContents;
}

std::string UninstallerDetailDetailDD::itemTitle(const DetailInfo& node, const std::vector<DetailInfoPtr>& items) {
    const bool alike = std::any_of(items.begin(), items.end(),
                                   [&](const DetailInfoPtr& other) { return other.get() != &node && other->title == node.title; });
    std::string path = node.url.path();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!alike || path.empty()) return node.title;
    const std::string home = platform::Locations::home();
    if (!home.empty() && path.size() > home.size() && path.compare(0, home.size(), home) == 0 && path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

void UninstallerDetailDetailDD::reloadDetails(std::vector<DetailInfoPtr> list) {
    details = std::move(list);
    filterDetails_.clear();
    for (const auto& item : details)
        if (ListFilter::matches(item->title, keyword)) filterDetails_.push_back(item);
}

}  // namespace sweepora
