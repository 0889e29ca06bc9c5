#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Hide/Flow/HiddenItemsFlow.h"
#include "App/Screens/Hide/HideDetailDetailDD.h"
#include "App/Screens/Hide/HideTypeCategoryDD.h"
#include "App/Service/Hide/HideInfos.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/HideKindReceiver.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/RowViews.h"
#include "App/UI/Widgets/Scrolling.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The hidden items page of one kind: the type list, the entries of the chosen type with their
// check boxes and show/hide switches, the drop area that takes a file in, Reset, search and Back.
// Every failed step is shown to the user, and a switch whose step failed returns to its position.
//
// The page's first subview is its header split view, stacked: the cover (0), the page's body (1)
// and the drop bar (2). The cover hides the list while the page comes and goes; once the page is
// shown the drop bar opens and the cover goes.
class HiddenHideViewController : public ToolKitSuperViewController,
                                 public HideKindReceiver,
                                 public DetailCategoryDDProtocol,
                                 public DestinationViewDelegate,
                                 public SwitchLanguageProtocol {
public:
    static constexpr double headerHeight = 519;

    std::shared_ptr<SplitView> headerSplitView;
    std::shared_ptr<platform::ImageView> coverImageView;
    std::shared_ptr<platform::TableView> categoryTableView;
    std::shared_ptr<platform::ScrollView> categoryScrollView;
    std::shared_ptr<OutlineView> detailOutlineView;
    std::shared_ptr<platform::ScrollView> detailScrollView;
    std::shared_ptr<platform::View> leftTopCustomView;
    std::shared_ptr<platform::View> rightTopCustomView;
    std::shared_ptr<platform::View> rightBottomCustomView;
    std::shared_ptr<CheckBtn> rightDetailBtn;
    std::shared_ptr<platform::TextField> rightDetailSelectTextField;
    std::shared_ptr<platform::TextField> cleanSizeTextField;
    std::shared_ptr<BtnView> cleanBtn;
    std::shared_ptr<platform::View> cleanBtnBg;
    std::shared_ptr<platform::Button> backBtn;
    std::shared_ptr<HomeBackView> homeBtn;
    std::shared_ptr<platform::TextField> featureTextField;
    std::shared_ptr<platform::SearchField> searchField;
    std::shared_ptr<platform::PopUpButton> sortBtn;
    std::shared_ptr<BtnView> labelBtn;
    std::shared_ptr<platform::View> topDropView;
    std::shared_ptr<DestinationView> addFileDestinationView;
    std::shared_ptr<platform::ImageView> destinationImageView;
    std::shared_ptr<platform::View> hideBtnBg;
    std::shared_ptr<BtnView> hideBtn;
    std::shared_ptr<platform::TextField> addFileDescTextField;
    std::shared_ptr<platform::TextField> addFileTitleTextField;

    std::shared_ptr<HideTypeCategoryDD> typeDD;
    std::shared_ptr<HideDetailDetailDD> detailDD;
    std::optional<std::string> currentSelectURL;  // the picked file; adding it leaves it picked
    HideKind currentKind = HideKind::Hide;
    HiddenItemsFlow items;
    std::shared_ptr<HideModel> hiddenService;  // the model of `items`
    bool back = false;
    std::int64_t totalSize = 0;
    // The order chosen in the sort pop-up; none until the user chooses one.
    std::string sortDirection = "ascending";
    std::string sortBy;

    void setCurrentKind(HideKind kind) override { currentKind = kind; }
    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    void processURL(const std::vector<platform::URL>& urls) override;
    void SwitchLanguage() override {
        initData();
        setView();
    }

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

    void setHideService();
    void initData();
    void reloadType();
    void changeType(int row);
    void reloadDetail();
    void setView();
    void recoveryDropView();
    void hideAction();
    void updateHideShowStatus(const HideInfoRef& hideInfo, platform::Control& sender);
    void updateCheckStatus(const HideInfoRef& hideInfo, platform::Control& sender);
    void rightDetailAllClickAction();
    void leftCategoryClickAction(CheckBtn& box, int row);
    void updateStatus();
    void checkSize();
    void cleanAction();
    void searchAction();
    void sortAction();
    void labelAction();
    virtual void backAction();
    virtual void backHomeAction();

    // The entries of the selected type row; none when there is no such row.
    std::vector<HideInfoRef> currentEntries() const;
    // The header split view's panes: cover, body, drop bar.
    std::shared_ptr<platform::View> pane(std::size_t index) const;

private:
    void reload();
    void applySort();
    // Between the end of viewDidAppear and viewWillDisappear.
    bool shown_ = false;
    int currentCategoryIndex_ = 0;
};

}  // namespace sweepora
