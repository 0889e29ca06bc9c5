#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Shell/Base/CleanSuperViewController.h"

namespace platform {
class Button;
class OutlineView;
class PopUpButton;
class ProgressIndicator;
class ScrollView;
class SearchField;
class TableView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailDetailDD;

// The two panes every junk result screen shares: the categories with their boxes on the left; the
// items of the current category, with their children, on the right, with a search, a sort and
// Clean. Ticks go into the window's feature through the selection arithmetic; the clean runs as a
// CleanSession, confirmed, with Clean and every box disabled until it ends, after which the removed
// rows are gone. A screen adds its own look, its back button and progress bar, and its texts.
class JunkDetailViewController : public CleanSuperViewController, public DetailCategoryDDProtocol {
public:
    std::weak_ptr<platform::TableView> categoryTableView;
    std::weak_ptr<platform::ScrollView> categoryScrollView;
    std::weak_ptr<platform::OutlineView> detailOutlineView;
    std::weak_ptr<platform::ScrollView> detailScrollView;
    std::weak_ptr<platform::View> leftTopCustomView;
    std::weak_ptr<platform::View> rightTopCustomView;
    std::weak_ptr<platform::View> rightBottomCustomView;
    std::weak_ptr<CheckBtn> leftCategoryBtn;
    std::weak_ptr<platform::TextField> leftCategorySelectTextField;
    std::weak_ptr<CheckBtn> rightDetailBtn;
    std::weak_ptr<platform::TextField> rightDetailSelectTextField;
    std::weak_ptr<platform::TextField> cleanSizeTextField;
    std::weak_ptr<platform::Button> cleanBtn;
    std::weak_ptr<platform::Button> backBtn;
    std::weak_ptr<platform::SearchField> searchField;
    std::weak_ptr<platform::PopUpButton> sortBtn;

    std::shared_ptr<DetailCategoryDD> categoryTableDD;
    std::shared_ptr<DetailDetailDD> detailOutlineDD;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    CleanSession& session();

    void loadView() override;
    void viewWillAppear() override;
    virtual void setView() = 0;
    void initData();
    void reloadCategoryTableView();
    void reloadDetailOutlineView();
    void reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details);

    void leftCategoryClickAction(CheckBtn& box, int row);
    void rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent);
    void leftCategoryAction();
    void rightDetailAction();
    void searchKeyAction();
    void sortByAction();
    void cleanAction();
    virtual void backAction();

protected:
    // The screen's own controls in the panes: at least `backBtn` and the progress bar.
    virtual void addControls(platform::View& rightTop, platform::View& rightBottom) = 0;
    virtual std::shared_ptr<platform::ProgressIndicator> progressBar() const = 0;
    // The item rows' cell identifier, and the outline's data source, made once.
    virtual std::string detailCellName() const { return "DetailDetailCellView"; }
    virtual std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const;
    // The category list's data source, made once.
    virtual std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories);
    // Whether reloading the categories chooses the current row again (which reloads the items).
    virtual bool reselectsAfterReload() const { return true; }
    // The current row after a search that leaves no category.
    virtual int indexWithoutMatch() const { return -1; }
    virtual bool confirmClean() = 0;
    // How the session removes what is ticked and rebuilds the categories: the clean road and the
    // file-tree rebuild unless a screen has its own engine.
    virtual CleanSession::Starter cleanStarter() { return {}; }
    virtual CleanSession::Rebuild cleanRebuild() const { return CleanSelection::afterClean; }
    virtual void showCleaned(int64_t cleaned) = 0;
    // After every tick.
    virtual void selectionChanged() {}
    // After the right pane moved to another category, by a choice or a search.
    virtual void categoryShown() {}
    // Before a search applies `keyword`.
    virtual void searched(const std::string& /*keyword*/) {}
    virtual void setBusy(bool busy);

    std::vector<CategoryInfo> windowCategories() const;
    // The category the right pane shows, from the shown list; none when no row holds one.
    const CategoryInfo* currentCategory() const;
    void refreshLeftBox();
    void refreshRightBox();

private:
    void categoryChosen(int row);
    // The category list reloaded, and the items with it when the reload does not choose the row.
    void refreshLists();
    void selectCurrentRow();
    void cleanFinished(int64_t cleaned);

    int currentCategoryIndex_ = 0;
    std::shared_ptr<CleanSession> session_;
};

}  // namespace sweepora
