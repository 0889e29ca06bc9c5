#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailCategoryDD.h"

namespace platform {
class Box;
}

namespace sweepora {

// A category row of the alternate skin: the shared row's box, icon, title and size, with a
// description line under the title and a separator. Rows of the group lists (`withIcon` false,
// no description) are the same cell without the two.
class VelmoraDetailCategoryCellView : public DetailCategoryCellView {
public:
    using DetailCategoryCellView::DetailCategoryCellView;
    std::weak_ptr<platform::TextField> descTextField;
    std::weak_ptr<platform::Box> line;

    // Lets `table` make these rows, `height` high, under `identifier`.
    static void registerIn(platform::TableView& table, const std::string& identifier, double height, bool withDescription);

private:
    void build(double height, bool withDescription);
};

// The junk result's category list: the shared list's data, filter and choosing, in rows 93 high that
// look the same chosen or not (the row view's colour marks the current one).
class VelmoraDetailCategoryDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;
    static constexpr double rowHeight = 93;

    double heightOfRow(platform::TableView&, int) override { return rowHeight; }
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

// The duplicate and large-and-old group lists: title and size only, 60 high.
class VelmoraDuplicateDetailCategoryDD : public DuplicateDetailCategoryDD {
public:
    using DuplicateDetailCategoryDD::DuplicateDetailCategoryDD;
    static constexpr double rowHeight = 60;

    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

// The similar pictures' group list: the shared group list (a search keeps or drops whole groups) in
// the alternate skin's look, the same chosen or not.
class VelmoraSimilarDetailCategoryDD : public SimilarDetailCategoryDD {
public:
    using SimilarDetailCategoryDD::SimilarDetailCategoryDD;
    static constexpr double rowHeight = 60;
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;

protected:
    std::shared_ptr<DetailCategoryCellView> rowCell(std::shared_ptr<platform::View> view) const override;
};

}  // namespace sweepora
