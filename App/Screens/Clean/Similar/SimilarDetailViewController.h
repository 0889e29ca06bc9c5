#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/FoldingResultScreen.h"
#include "App/Screens/Clean/Similar/SimilarStyles.h"

namespace sweepora {

// The similar pictures' result screen: the groups on the left, searched by their titles; the shown
// group's pictures on the right in the block or the list style, each with its box; Clean removes
// the ticked pictures and what is left is regrouped. Each time it is shown, and after a change of
// look or of language, it starts from the first group listed; the window's top bar folds away while
// it is on screen, its search field showing once the fold is done and again after an appearance change.
class SimilarDetailViewController : public FoldingResultScreen {
public:
    SimilarDetailViewController() : FoldingResultScreen(ResultRules::similar()) {}

    // The block and the list style with their buttons; made with the view.
    std::shared_ptr<SimilarStyles> styles;

    void viewWillAppear() override;
    void setView() override;
    void reloadDetailOutlineView() override;
    void SwitchLanguage() override;

protected:
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    void addDetailPane(platform::View& page, platform::Rect frame) override;
    // The header names the feature only: the group is named by its row.
    bool namesCategory() const override { return false; }
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    void setBusy(bool busy) override;

private:
    // Makes the first group the list shows the current one.
    void startFromFirstGroup();
};

}  // namespace sweepora
