#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/Hide/HideInfos.h"

namespace sweepora {

// A new cell of type T with its parts in place.
template <typename T>
std::shared_ptr<T> builtCell() {
    auto cell = std::make_shared<T>();
    cell->build();
    return cell;
}

// The type list of the hidden items page (File, Music, Video) on the shared category list: each
// row shows the type's icon and name, its number of entries and a box with the group's state. The
// rows are a keyword-filtered copy of the groups handed in; the groups themselves are never changed:
// they are the model's own, and cutting their entries would leave a Reset, the boxes and the counts
// working on fewer entries than the list holds until the model is read again.
class HideTypeCategoryDD : public DetailCategoryDD {
public:
    HideTypeCategoryDD(std::vector<HideTypeInfoRef> categories, std::string cellName,
                       std::weak_ptr<DetailCategoryDDProtocol> selectRow);

    std::vector<HideTypeInfoRef> nCategories;
    std::vector<HideTypeInfoRef> nFilterCategories;

    // Stores the groups and applies the current keyword again; the owner reloads the table.
    void reloadCategory(std::vector<HideTypeInfoRef> categories);
    // Rows of the groups that hold an entry whose title contains `keyword` (any case); all for "".
    void searchCategory(const std::string& keyword);

    int numberOfRows(platform::TableView&) override { return static_cast<int>(nFilterCategories.size()); }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

private:
    std::weak_ptr<DetailCategoryDDProtocol> owner_;
};

}  // namespace sweepora
