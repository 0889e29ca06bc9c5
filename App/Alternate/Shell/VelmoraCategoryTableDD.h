#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/ModuleInfo.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class DetailCategoryDDProtocol;

// The sidebar's table: a click anywhere on a row chooses it, also on the current row's icon.
class VelmoraSidebarTableView : public platform::TableView {
public:
    using TableView::TableView;
    bool validateProposedFirstResponder(const std::shared_ptr<platform::Responder>&, const platform::Event&) override {
        return false;
    }
};

// A module row of the sidebar: icon, title and the marker on the left of the current row.
class VelmoraMainCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;
    // A row cell laid out for a sidebar `width` wide.
    static std::shared_ptr<VelmoraMainCellView> prototype(double width);

    std::weak_ptr<platform::ImageView> cellImageView;
    std::weak_ptr<platform::TextField> cellTextField;
    std::weak_ptr<platform::View> leftCustomView;
};

// The module sidebar's data source and delegate: one row per module in table order, the owner's
// current row in its own look, and a user's choice of a row handed to `categoryClickEvent`. It never
// writes the owner's index; the owner records the row in its handler. Main thread only.
class VelmoraCategoryTableDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static constexpr double rowHeight = 87.0;

    VelmoraCategoryTableDD(std::vector<ModuleInfoPtr> categories, std::string cellName,
                           std::weak_ptr<DetailCategoryDDProtocol> selectRow = {});

    std::vector<ModuleInfoPtr> categories;
    // The rows shown: always the whole of `categories`, as the sidebar has no search.
    std::vector<ModuleInfoPtr> filterCategories;
    std::string keyword;
    std::string sortDirection = "ascending";
    std::string sortBy = "name";
    std::string cellName;
    std::function<void(int row)> categoryClickEvent;
    std::weak_ptr<DetailCategoryDDProtocol> selectRow;

    void reloadCategory(const std::vector<ModuleInfoPtr>& categories);
    void reloadCateogryAndSort(const std::vector<ModuleInfoPtr>& categories);
    void filterCategory(const std::string& keyword);
    // The sidebar keeps the module table's order.
    void sortData(const std::string&, const std::string&) {}
    void updateCellView(bool isSelect, VelmoraMainCellView& cell, int row);

    int numberOfRows(platform::TableView&) override { return static_cast<int>(filterCategories.size()); }
    double heightOfRow(platform::TableView&, int) override { return rowHeight; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    // Restyles the rows that exist, then hands the row to the owner; every row may be chosen, the
    // current one again too.
    bool shouldSelectRow(platform::TableView& table, int row) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView&, int) override;

private:
    // The owner's current row; 0 without an owner.
    int currentRow() const;
};

}  // namespace sweepora
