#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The maintenance categories over a skin's category rows `CategoryDD`: they keep the feature's
// order, and a utility category (battery, keep-awake, DNS), which holds nothing to remove, shows no
// size (its title takes the room) and keeps its box as it is when clicked.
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
};

using MaintenanceRootLeftCategoryDD = MaintenanceCategoryRows<DetailCategoryDD>;

}  // namespace sweepora
