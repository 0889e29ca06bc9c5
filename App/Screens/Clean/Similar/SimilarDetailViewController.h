#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Similar/SimilarStyles.h"
#include "App/Shell/Base/TopBarFolding.h"

namespace sweepora {

// The similar pictures' result screen: the groups on the left, searched by their titles; the shown
// group's pictures on the right in the block or the list style, each with its box; Clean removes
// the ticked pictures and what is left is regrouped. Each time it is shown, and after a change of
// language, it starts from the first group listed; the window's top bar folds away while it is on screen, its search field showing
// once the fold is done and again after an appearance change.
class SimilarDetailViewController : public TopBarFolding<SystemJunkDetailViewController> {
public:
    SimilarDetailViewController() : TopBarFolding(ResultRules::similar()) {}

    // The block and the list style with their buttons; made with the view.
    std::shared_ptr<SimilarStyles> styles;

    void viewWillAppear() override;
    void setView() override;
    void reloadDetailOutlineView() override;
    void setDrakTopShadowView() override { showSearchSoon(); }
    void SwitchLanguage() override;

protected:
    std::shared_ptr<platform::SearchField> foldingSearchField() const override { return searchField.lock(); }
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    void addDetailPane(platform::View& page, platform::Rect frame) override;
    std::string categoryCellName() const override { return "LargeAndOldFileDetailCategoryCellView"; }
    void registerCategoryCells(platform::TableView& table) const override;
    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override;
    void setBusy(bool busy) override;

private:
    // Makes the first group the list shows the current one.
    void startFromFirstGroup();
};

}  // namespace sweepora
