#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Similar/SimilarStyles.h"

namespace sweepora {

// The similar pictures' result screen: the groups on the left, searched by their titles; the shown
// group's pictures on the right in the block or the list style, each with its box; Clean removes
// the ticked pictures and what is left is regrouped.
class SimilarDetailViewController : public SystemJunkDetailViewController {
public:
    SimilarDetailViewController() : SystemJunkDetailViewController(ResultRules::similar()) {}

    // The block and the list style with their buttons; made with the view.
    std::shared_ptr<SimilarStyles> styles;

    void setView() override;
    void reloadDetailOutlineView() override;

protected:
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    void addDetailPane(platform::View& page, platform::Rect frame) override;
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    void setBusy(bool busy) override;
};

}  // namespace sweepora
