#pragma once
#include <string>
#include <vector>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

// The application list of the uninstaller's two-pane pages: a search keeps the applications whose
// name holds the keyword, each with all its items.
class UninstallerDetailCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
    void filterCategory(const std::string& word) override;
};

// The items of the current application: a new list keeps its given order (the application, then
// its leftovers) until the page sorts it; the keyword still applies. A leftover folder opens to the
// items in it, read when it first opens.
class UninstallerDetailDetailDD : public DetailDetailDD {
public:
    UninstallerDetailDetailDD(std::vector<DetailInfoPtr> details, std::string cellName);
    void reloadDetails(std::vector<DetailInfoPtr> list) override;
    // Leftovers are often named alike (one name in the configuration, cache and data folders), and
    // rows all reading that name would have the user tick for removal a folder he cannot tell from
    // the others: an item whose title another of `items` shares says where it lies instead, below
    // the home as "~/..."; one named alone keeps its title.
    static std::string itemTitle(const DetailInfo& node, const std::vector<DetailInfoPtr>& items);

protected:
    std::string rowTitle(const DetailInfo& node) const override { return itemTitle(node, details); }
};

}  // namespace sweepora
