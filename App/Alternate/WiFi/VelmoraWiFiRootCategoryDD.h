#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailCategoryDD.h"

namespace sweepora {

// A row of the analyser's tool list: the tool's picture and title.
class VelmoraWiFiDetailCategoryCellView : public DetailCategoryCellView {
public:
    using DetailCategoryCellView::DetailCategoryCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// The analyser's tool list, one row per tool of the feature, chosen and unchosen rows drawn alike
// (the row view's colour marks the shown tool). A click, also on the shown row, is reported; the
// owner records its current row itself.
class VelmoraWiFiRootCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
    bool shouldSelectRow(platform::TableView& tableView, int row) override;
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

}  // namespace sweepora
