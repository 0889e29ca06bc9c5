#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Screens/Lists/CategoryDD.h"

namespace sweepora {

// A category list whose rows stand for modules: each row shows its category's title and
// description, the total size of the module the row stands for and a Review button that hands
// that module's index to selectEvent. A category still being measured (state 0) shows a spinner.
class SystemStatusCategoryDD : public CategoryDD {
public:
    // Like every category list, nothing is shown until the owner reloads or searches.
    using CategoryDD::CategoryDD;

    // Given to every row made from now on; the row's Review button calls it with its module.
    std::function<void(int moduleIndex)> selectEvent;

    // The module (an index into the earlier module table) a row stands for.
    static int moduleIndex(int row);
    // The sum of the module's category sizes; 0 for a module without categories or out of range.
    static int64_t calculate(int moduleIndex);
    // Lets `table` make the rows' cells.
    static void registerCell(platform::TableView& table);

    double heightOfRow(platform::TableView&, int) override { return 50.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
};

}  // namespace sweepora
