#pragma once
#include <memory>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Button;
class ScrollView;
class TableView;
class View;
}  // namespace platform

namespace sweepora {

class VelmoraCategoryTableDD;

// The window's second page: the module sidebar with the home button on the left, the container of
// every screen (its first child) on the right. `currentCategoryIndex` is at once the sidebar row, the
// module's place in the table and the container tab of the module's page.
class VelmoraMainViewController : public VelmoraSuperViewController,
                                  public DetailCategoryDDProtocol,
                                  public SwitchLanguageProtocol {
public:
    std::weak_ptr<platform::View> leftCustomView;
    std::weak_ptr<platform::ScrollView> categoryScrollView;
    std::weak_ptr<platform::TableView> categoryTableView;
    std::weak_ptr<platform::View> homeBgView;
    std::weak_ptr<platform::Button> homeBtn;
    std::weak_ptr<platform::View> rightCustomView;
    std::weak_ptr<platform::View> rightContainerView;

    std::shared_ptr<VelmoraCategoryTableDD> categoryDD;
    std::shared_ptr<platform::View> darkTopShadowView;
    std::shared_ptr<platform::View> rightShadowView;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;

    void setDrakTopShadowView();
    void setView();
    void initData() { reloadCategoryDD(); }
    void reloadCategoryDD();
    // Shows the chosen module's tab at once, without a slide.
    void initRightView();
    // The sidebar's click: records the row and slides the container up to a later row, down to the
    // same or an earlier one. A row that names no module is ignored.
    void selectRow(int row);
    void homeAction();
    void SwitchLanguage() override;
    // Restyles the sidebar and the strips; the container keeps the screen it shows.
    void restyle() override;

private:
    int currentCategoryIndex_ = 0;
};

}  // namespace sweepora
