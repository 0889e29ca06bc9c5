#pragma once
#include <memory>

#include "App/Screens/Lists/DetailCategoryDD.h"

namespace sweepora {

// The WiFi detail page's category list: one row per category in the utility row cell. A click
// repaints the old and new rows and reports the row; the owner's current row is left for the
// owner to change, so it still names the previous row when the click is reported.
class WiFiDetailCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
    bool shouldSelectRow(platform::TableView& tableView, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

}  // namespace sweepora
