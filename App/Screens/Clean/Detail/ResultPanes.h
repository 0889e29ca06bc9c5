#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Screens/Clean/Flow/ResultRules.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace platform {
class Button;
class OutlineView;
class PopUpButton;
class ProgressIndicator;
class ScrollView;
class SearchField;
class TableView;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailDetailDD;

// The behaviour of a two-pane result screen of either skin, over the views its layout connects: the
// categories with their boxes on the left; the items of the current category, with their children,
// on the right, with a search, a sort and Clean. Ticks go into the window's feature through the
// screen's `ResultRules`; the clean runs as a CleanSession, confirmed, with Clean and every box
// disabled until it ends, after which the removed rows are gone. The ticks stay off because the
// clean copies the shared nodes off the main thread and the window takes the rebuilt copy at the
// end: a tick given meanwhile would race the copy and then be dropped without a word. Clean stays
// off because a second clean would work on the files the first is removing while the session keeps
// one clean's sizes and failures, so "Cleaned" and the files said not removed would be wrong.
// Search, sort and Back stay usable: they change no node. A screen derives from this beside
// its view-controller base, connects the outlets in its layout and answers the hooks below. Main
// thread.
class ResultPanes : public DetailCategoryDDProtocol {
public:
    explicit ResultPanes(ResultRules rules) : rules_(std::move(rules)) {}
    const ResultRules& rules() const { return rules_; }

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

    void initData();
    void reloadCategoryTableView();
    // Shows the current category's items in the right pane.
    virtual void reloadDetailOutlineView();
    void reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details);

    void leftCategoryClickAction(CheckBtn& box, int row);
    void rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent);
    void leftCategoryAction();
    void rightDetailAction();
    void searchKeyAction();
    void sortByAction();
    void cleanAction();
    // Brings the lists, boxes and size up to date after the model's ticks changed.
    void ticked();
    // The window whose feature the screen shows and changes.
    virtual std::shared_ptr<CleanWindowControllerProtocol> resultWindow() const = 0;

    // The sort pop-up's items, as the layout adds them: sort keys (tags up to 4) and directions
    // (tags above 4), by their untranslated titles; the first key and the first direction are on.
    static void addSortItems(platform::PopUpButton& sort, const std::vector<std::string>& keys);
    // The pop-up's chosen item applied to `list`, which keeps the other half of the choice, and the
    // key and direction in force ticked; `titles` maps translated titles to untranslated ones.
    static void chooseSort(platform::PopUpButton& sort, DetailDetailDD& list,
                           const std::map<std::string, std::string>& titles);

protected:
    // The screen itself, as shared.
    virtual std::shared_ptr<ResultPanes> panesSelf() = 0;
    // The sort pop-up's translated titles mapped to their untranslated ones.
    virtual const std::map<std::string, std::string>& sortTitles() const = 0;

    virtual std::shared_ptr<platform::ProgressIndicator> progressBar() const = 0;
    // The item rows' cell identifier, and the outline's data source, made once.
    virtual std::string detailCellName() const { return "DetailDetailCellView"; }
    virtual void registerDetailCells(platform::OutlineView& outline) const;
    virtual std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const;
    // The category rows' cell identifier, and the category list's data source, made once.
    virtual std::string categoryCellName() const { return "DetailCategoryCellView"; }
    virtual void registerCategoryCells(platform::TableView& table) const;
    virtual std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories);
    // Whether reloading the categories chooses the current row again (which reloads the items).
    virtual bool reselectsAfterReload() const { return true; }
    // The current row after a search that leaves no category.
    virtual int indexWithoutMatch() const { return -1; }
    // The current row after a search: the first category left, or indexWithoutMatch().
    virtual int indexAfterSearch() const;
    // Whether the current row stays current after a clean that left it in the list (else the first).
    virtual bool keepsRowAfterClean() const { return true; }
    // Asked before every clean, whatever is ticked, with what settling the ticks did: the copies that
    // stay in the groups the clean takes copies from, the copies changed since the scan.
    virtual bool confirmClean(const ResultRules::Settled& settled);
    // How the session removes what is ticked and rebuilds the categories: the rules' unless a screen
    // has its own engine.
    virtual CleanSession::Starter cleanStarter() { return rules_.starter; }
    virtual CleanSession::Rebuild cleanRebuild() const { return rules_.rebuild; }
    virtual void showCleaned(int64_t cleaned) = 0;
    // After every tick.
    virtual void selectionChanged() {}
    // After the screen wrote another text on the size line: the line says the selection again, or
    // what the last clean took until the next tick or until the screen is shown again.
    virtual void showSelectionLine() {}
    // After the right pane moved to another category, by a choice or a search.
    virtual void categoryShown() {}
    virtual void setBusy(bool busy);

    // The outline of items and children at `frame` of `page`, in a scroll view, as the layouts add it.
    void addDetailOutline(platform::View& page, platform::Rect frame, double indentation);

    std::vector<CategoryInfo> windowCategories() const;
    // The category the right pane shows, from the shown list; none when no row holds one.
    const CategoryInfo* currentCategory() const;
    void refreshLeftBox();
    void refreshRightBox();
    // Over the items: why the shown category lists none. A bare empty pane reads the same whether
    // the scan found nothing there or has not run yet, so the user could not tell a clean category
    // from one never looked at.
    void sayWhenEmpty();
    bool searching() const { return categoryTableDD && !categoryTableDD->keyword.empty(); }
    // What the boxes do while a search narrows the lists.
    enum class SearchBoxes {
        // The right select-all is off; a category's box and the left one tick what the search hides.
        wholeCategories,
        // Every box takes clicks; the right select-all ticks the items shown.
        shownItems,
        // The select-all boxes and the category boxes are off and change nothing.
        locked,
    };
    virtual SearchBoxes searchBoxes() const { return SearchBoxes::wholeCategories; }
    bool categoriesLocked() const { return searching() && searchBoxes() == SearchBoxes::locked; }
    bool rightBoxLocked() const { return searching() && searchBoxes() != SearchBoxes::shownItems; }

    // What the box of every category shows as off.
    bool nothingTicked() const;

private:
    void categoryChosen(int row);
    // What the rules did beyond a click, once its boxes show it.
    void say(const ResultRules::Said& said);
    // The category list reloaded, and the items with it when the reload does not choose the row.
    void refreshLists();
    void selectCurrentRow();
    void cleanFinished(int64_t cleaned);
    // The select-all boxes take clicks unless a clean runs or the screen's search rule locks them.
    void enableBoxes();
    // Shown when its feature's scan ends (opened while a stop wound down), the screen reads the
    // results then: it read the feature only as it opened.
    void observeResults();

    ResultRules rules_;
    int currentCategoryIndex_ = 0;
    std::shared_ptr<CleanSession> session_;
    std::unique_ptr<platform::NotificationCenter::Token> resultsObservation_;
};

}  // namespace sweepora
