#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"

namespace sweepora {

class SimilarDetailTabViewController;

// The similar pictures' result screen: the groups on the left, searched by their titles; the shown
// group's pictures on the right in the block or the list style, each with its box; Clean removes
// the ticked pictures and what is left is regrouped.
class SimilarDetailViewController : public SystemJunkDetailViewController, public SimilarDetailStyleHost {
public:
    SimilarDetailViewController() : SystemJunkDetailViewController(ResultRules::similar()) {}

    std::shared_ptr<SimilarDetailTabViewController> childrenTabView;
    std::weak_ptr<platform::Button> blockBtn;
    std::weak_ptr<platform::Button> listBtn;
    // 0 block, 1 list.
    int currentDetailStyleID = 0;

    void setView() override;
    void reloadDetailOutlineView() override;
    void changeBlockAction();
    void changeListAction();
    // A style wrote a picture's tick.
    void rightDetailClickAction() override;

protected:
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    void addDetailPane(platform::View& page, platform::Rect frame) override;
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    void setBusy(bool busy) override;

private:
    void showStyle(const std::string& style, unsigned option);
};

}  // namespace sweepora
