#pragma once
#include <memory>
#include <string>

#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Box;
class Button;
class ImageView;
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
class HomeBackView;

// The result screen of the five junk features: the categories with their boxes on the left; the
// items of the current category, with their children, on the right, with a search, a sort, the
// "Selection" size and Clean. Ticks go into the window's feature through the selection arithmetic,
// the clean runs as a CleanSession: confirmed, with Clean and every box disabled until it ends,
// after which the removed rows are gone and "Cleaned" tells what was freed.
class SystemJunkDetailViewController : public CleanSuperViewController,
                                       public DetailCategoryDDProtocol,
                                       public SwitchLanguageProtocol,
                                       public DarkBottomProtocol {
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
    std::weak_ptr<platform::View> cleanBtnBg;
    std::weak_ptr<platform::Button> cleanBtn;
    std::weak_ptr<HomeBackView> homeBtn;
    std::weak_ptr<platform::Button> backBtn;
    std::weak_ptr<platform::SearchField> searchField;
    std::weak_ptr<platform::PopUpButton> sortBtn;
    std::weak_ptr<platform::TextField> featureTextField;
    std::weak_ptr<platform::TextField> detailNameTextField;
    std::weak_ptr<platform::TextField> detailDescTextField;
    std::weak_ptr<platform::ProgressIndicator> cleanProgrss;
    std::weak_ptr<platform::Box> rightHorizationLine;

    std::shared_ptr<DetailCategoryDD> categoryTableDD;
    std::shared_ptr<DetailDetailDD> detailOutlineDD;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    CleanSession& session();

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void setView();
    void initData();
    void reloadCategoryTableView();
    void reloadDetailOutlineView();
    void reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details);
    void setDrakTopShadowView() override {}
    void updateView() override;
    void SwitchLanguage() override;

    void leftCategoryClickAction(CheckBtn& box, int row);
    void rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent);
    void leftCategoryAction();
    void rightDetailAction();
    void searchKeyAction();
    void sortByAction();
    void cleanAction();
    void backAction();
    void backHomeAction();

private:
    std::vector<CategoryInfo> windowCategories() const;
    // The category the right pane shows, from the shown list; none when no row holds one.
    const CategoryInfo* currentCategory() const;
    void categoryChosen(int row);
    void refreshLeftBox();
    void refreshRightBox();
    void refreshSelectionSize();
    void showHeader();
    void setBusy(bool busy);
    void cleanFinished(int64_t cleaned);

    int currentCategoryIndex_ = 0;
    std::shared_ptr<CleanSession> session_;
};

}  // namespace sweepora
