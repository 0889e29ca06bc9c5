#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The maintenance categories over a skin's category rows `CategoryDD`: they keep the feature's
// order, and a utility category (battery, keep-awake, DNS), which holds nothing to remove, shows no
// size (its title takes the room) and keeps its box as it is when clicked. A search narrows the
// items of the category shown, never the list of categories: each row keeps its place (the panes
// and the boxes address the feature's categories by it), each item category with its matching items.
template <class CategoryDD>
class MaintenanceCategoryRows : public CategoryDD {
public:
    using CategoryDD::CategoryDD;

    static bool isUtility(CategoryKind kind) { return isUtilityKind(kind); }

    void sortData(const std::string&, const std::string&) override {}
    bool showsSize(const CategoryInfo& category) const override { return !isUtility(category.type); }

    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override {
        auto view = CategoryDD::viewFor(tableView, column, row);
        const auto cell = this->rowCell(view);
        if (!cell) return view;
        const CategoryInfo& category = this->filterCategories[static_cast<std::size_t>(row)];
        if (const auto box = cell->stateBtn.lock(); box && isUtility(category.type))
            box->action = [state = static_cast<int>(category.state)](platform::Control& sender) {
                if (auto* check = dynamic_cast<CheckBtn*>(&sender)) check->setState(state);
            };
        return view;
    }

protected:
    bool keepsEveryCategory() const override { return true; }
};

using MaintenanceRootLeftCategoryDD = MaintenanceCategoryRows<DetailCategoryDD>;

}  // namespace sweepora
