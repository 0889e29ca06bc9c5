#pragma once
#include <memory>
#include <string>

#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Screens/Uninstaller/UninstallerLists.h"

namespace platform {
class Box;
}

namespace sweepora {

// An application row: box, icon, name and size on one 44-point line, a separator under it.
class VelmoraUninstallerDetailCategoryCellView : public DetailCategoryCellView {
public:
    static constexpr double height = 44;
    using DetailCategoryCellView::DetailCategoryCellView;
    std::weak_ptr<platform::Box> line;

    static void registerIn(platform::TableView& table, const std::string& identifier);

private:
    void build();
};

// The applications list: the uninstaller's list in rows that look the same chosen or not; the row
// view marks the current one. A search keeps the applications with a leftover whose title holds the
// keyword, each with those leftovers; an application's own name is not compared.
class VelmoraUninstallerDetailCategoryDD : public UninstallerDetailCategoryDD {
public:
    using UninstallerDetailCategoryDD::UninstallerDetailCategoryDD;
    void filterCategory(const std::string& word) override { DetailCategoryDD::filterCategory(word); }

    double heightOfRow(platform::TableView&, int) override { return VelmoraUninstallerDetailCategoryCellView::height; }
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
    // The shown category of `row`; none past the end.
    const CategoryInfo* shownAt(int row) const;
};

// The current application's bundle and leftovers: the skin's file rows, each with its file's own
// icon, named by its whole title, its path cut at 60 units, by name until another sort is chosen. A
// leftover folder opens to the items in it, read when it first opens.
class VelmoraUninstallerDetailDetailDD : public VelmoraDetailDetailDD {
public:
    static constexpr std::size_t pathLength = 60;
    VelmoraUninstallerDetailDetailDD(std::vector<DetailInfoPtr> details, std::string cellName);

protected:
    std::string rowTitle(const DetailInfo& node, const std::string&) const override {
        return UninstallerDetailDetailDD::itemTitle(node, details);
    }
    std::size_t pathUnits() const override { return pathLength; }
    bool showsFileIcons() const override { return true; }
};

}  // namespace sweepora
