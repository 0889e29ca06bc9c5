#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Lists/CategoryDD.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

// The browsers list of the privacy detail screen: the category list as it is.
class PrivacyDetailCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
};

// The traces outline: trace kinds with their records below. Rows keep the order the engine gave
// until the screen sorts them; a visit, downloaded file or search shows the button that reveals its
// file or opens its page (http and https only); titles are localised and cut to 40 units.
class PrivacyDetailDetailDD : public DetailDetailDD {
public:
    PrivacyDetailDetailDD(std::vector<DetailInfoPtr> details, std::string cellName);

    // New nodes in the order given, still filtered by the keyword.
    void reloadDetails(std::vector<DetailInfoPtr> list);
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

// A category list whose rows are the status screens' module rows, restyled; nothing constructs it
// yet, and it writes none of a category's values into its rows.
class PrivacyCategoryDD : public CategoryDD {
public:
    using CategoryDD::CategoryDD;
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
};

// A flat list of privacy records held as file-tree nodes: each row reveals its local file or opens
// its web address. Nothing constructs it yet. It holds no controller to hand rows to: nothing would
// ever call one.
class PrivacyDetailDD : public DetailDD {
public:
    using DetailDD::DetailDD;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora
