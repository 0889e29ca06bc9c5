#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

// A flat table of records: `categories` as handed in, `filterFiles` as shown (empty until the first
// reloadData), fixed-height rows whose selection is told to `selectCategoryRow` before it is made.
// The label list and the content list are this shape over two record types.
template <typename Record, typename Cell>
class HideFlatList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    HideFlatList(std::vector<Record> cates, std::function<void(int)> onSelectRow, std::string cellName, double rowHeight)
        : categories(std::move(cates)), cellViewName(std::move(cellName)), selectCategoryRow(std::move(onSelectRow)),
          rowHeight_(rowHeight) {}

    std::vector<Record> categories;
    std::vector<Record> filterFiles;
    const std::string cellViewName;
    std::function<void(int)> selectCategoryRow;

    // The owner reloads the table afterwards.
    void reloadData(std::vector<Record> cates) {
        categories = cates;
        filterFiles = std::move(cates);
    }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(filterFiles.size()); }
    double heightOfRow(platform::TableView&, int) override { return rowHeight_; }
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView&, int) override {
        auto row = std::make_shared<CustomHighlineRowView>();
        row->setTableSelectColor(UIInfo::nsColor("detail_category_select_color"));
        return row;
    }
    bool shouldSelectRow(platform::TableView&, int row) override {
        if (selectCategoryRow) selectCategoryRow(row);
        return true;
    }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override {
        if (row < 0 || static_cast<std::size_t>(row) >= filterFiles.size()) return nullptr;
        if (!registered_) {
            table.registerViewFactory(cellViewName, [] {
                auto cell = std::make_shared<Cell>();
                cell->build();
                return cell;
            });
            registered_ = true;
        }
        auto cell = std::dynamic_pointer_cast<Cell>(table.makeView(cellViewName));
        if (cell) cell->fill(filterFiles[static_cast<std::size_t>(row)]);
        return cell;
    }

private:
    double rowHeight_;
    bool registered_ = false;
};

}  // namespace sweepora
