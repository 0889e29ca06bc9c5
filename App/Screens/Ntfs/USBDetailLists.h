#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Uninstaller/UninstallerLists.h"
#include "App/Service/Ntfs/USBModels.h"

namespace sweepora {

// A disk row: the shared category row without its box.
class USBDetailCategoryCellView : public DetailCategoryCellView {
public:
    using DetailCategoryCellView::DetailCategoryCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// The NTFS disk list: one row per disk, in the order given, showing its free space. The base's
// categories, keyword and sort play no part in it.
class USBDetailCategoryDD : public DetailCategoryDD {
public:
    USBDetailCategoryDD(std::string cellName, std::weak_ptr<DetailCategoryDDProtocol> selectRow)
        : DetailCategoryDD({}, std::move(cellName), selectRow), owner_(std::move(selectRow)) {}

    std::vector<USBModelsPtr> nFilterCategories;

    // The disks as given, neither filtered nor sorted; the owner reloads the table.
    void reloadCategory(std::vector<USBModelsPtr> disks) { nFilterCategories = std::move(disks); }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(nFilterCategories.size()); }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn* column,
                                            int row) override;
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;

private:
    std::weak_ptr<DetailCategoryDDProtocol> owner_;
};

// The top-level items of the chosen disk: a flat list whose rows show no size, with a box each.
class USBDetailDetailDD : public UninstallerDetailDetailDD {
public:
    using UninstallerDetailDetailDD::UninstallerDetailDetailDD;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora
