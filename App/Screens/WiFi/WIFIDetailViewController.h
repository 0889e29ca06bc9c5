#pragma once
#include <memory>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

class WIFITabViewController;
class WiFiDetailCategoryDD;

// The WiFi detail page: the feature's categories on the left; on the right the chosen category's
// title and description, its pane (speed test or sweep) and, for the speed test, the Test button.
class WIFIDetailViewController : public TopBarFolding<ToolKitSuperViewController>,
                                 public DetailCategoryDDProtocol,
                                 public SwitchLanguageProtocol,
                                 public DarkBottomProtocol {
public:
    std::shared_ptr<platform::ScrollView> categoryScrollView;
    std::shared_ptr<platform::TableView> categoryTableView;
    // The feature button: "Test" on the speed-test row, "Testing" while the speed page runs one.
    std::shared_ptr<platform::Button> cleanBtn;
    std::shared_ptr<platform::View> cleanBtnBg;
    std::shared_ptr<platform::Button> backBtn;
    std::shared_ptr<HomeBackView> homeBtn;
    std::shared_ptr<platform::TextField> featureTextField, featureTitleTextField, featureDescTextField,
        topFeatureTitleTextField;
    std::shared_ptr<platform::View> leftTopCustomView, rightTopCustomView, rightBottomCustomView, rightGapCustomView;

    std::vector<CategoryInfo> cateInfo;
    std::shared_ptr<WIFITabViewController> childTabViewController;
    std::shared_ptr<WiFiDetailCategoryDD> cateDD;

    void loadView() override;
    void viewWillAppear() override;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    void SwitchLanguage() override;
    void setDrakTopShadowView() override;
    // Passes an appearance change on to the landing page, which is not the shown tab.
    void updateView() override;

    void initData() { reloadTableView(); }
    void reloadTableView();
    void categoryClickEvent(int row);
    void updateTitleAndDesc();
    void setView();
    // The feature button's visibility, title and backdrop from the row and its enabled state.
    void setBtn();
    void transition(int oldRow, int toRow);
    void backAction();
    // On the speed-test row, starts the speed page's test.
    void featureAction();
    void backHomeAction();

private:
    // The category at the current row of `categories`; none past its end.
    const CategoryInfo* currentOf(const std::vector<CategoryInfo>& categories) const;
    int currentCategoryIndex_ = 0;
};

}  // namespace sweepora
