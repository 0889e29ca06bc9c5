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
#include "App/Shell/FeatureWindow/HideKindReceiver.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// What the hidden items screens of both skins share: the type list, the entries of the chosen type
// with their check boxes and show/hide switches, the drop area that takes a file in, Reset and
// search, each change made through `HiddenItemsFlow` (off the main thread, a spinner turning
// meanwhile) and shown from the list read back when its answer comes. Every failed step is shown to
// the user, and a switch whose step failed returns to its position. A skin lays the parts out,
// wires them, says how its size bar reads and where Back and Home go. Main thread only.
class HiddenItemsPage : public HideKindReceiver, public DetailCategoryDDProtocol, public DestinationViewDelegate {
public:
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
    std::shared_ptr<platform::View> topDropView;
    std::shared_ptr<DestinationView> addFileDestinationView;
    std::shared_ptr<platform::ImageView> destinationImageView;
    std::shared_ptr<platform::View> hideBtnBg;
    std::shared_ptr<BtnView> hideBtn;
    std::shared_ptr<platform::TextField> addFileDescTextField;
    std::shared_ptr<platform::TextField> addFileTitleTextField;
    std::shared_ptr<platform::ProgressIndicator> busyIndicator;  // made by wirePage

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

    void setHideService();
    void initData();
    void reloadType();
    void changeType(int row);
    void reloadDetail();
    void recoveryDropView();
    void hideAction();
    void updateHideShowStatus(const HideInfoRef& hideInfo, platform::Control& sender);
    void updateCheckStatus(const HideInfoRef& hideInfo, platform::Control& sender);
    void rightDetailAllClickAction();
    void leftCategoryClickAction(CheckBtn& box, int row);
    void updateStatus();
    void cleanAction();
    // Narrows the rows of the type shown; the type list keeps every type.
    void searchAction();
    // Orders the rows by name as the sort pop-up's choice says: a pop-up whose choices left the
    // list as it was would offer an order and not give it.
    void sortAction();
    // The size of the ticked entries and the select-all caption, as the skin reads them.
    virtual void checkSize() = 0;
    virtual void backAction() = 0;
    virtual void backHomeAction() = 0;

    // The entries of the selected type row; none when there is no such row.
    std::vector<HideInfoRef> currentEntries() const;
    // The bytes an entry's file holds where it lies now (its stored copy while hidden); none when
    // the file cannot be read. A hidden file shown again has left the vault: measured at its stored
    // path it would count as missing and its type as half ticked.
    static std::optional<std::int64_t> sizeOf(const HideInfo& info);

protected:
    // The actions of the shared controls (Back, Home, Hide, Reset, search, select-all, the drop
    // area) act on `page`.
    static void wirePage(const std::weak_ptr<HiddenItemsPage>& page);
    // The drop area takes files and folders' refusals.
    void setUpDropArea();
    // After a change: the list read back, the lists, sizes and boxes shown again.
    void reload();
    // The spinner turns while the flow has steps to answer.
    void showBusy();
    // The sort pop-up's choices: by name, ascending, descending.
    static void addSortItems(platform::PopUpButton& popUp);
    // The chosen order on the shown rows and ticked in the pop-up; kept across reloads.
    void applySort();
    // Sums the sizes of the ticked entries of every type and sets each type's box from its entries;
    // an entry whose file cannot be measured counts for neither. `last` is the box of the last type
    // holding entries.
    struct Tally {
        std::int64_t size = 0;
        std::optional<int> last;
    };
    Tally tallyTypes() const;

private:
    std::weak_ptr<HiddenItemsPage> self_;
    int currentCategoryIndex_ = 0;
};

}  // namespace sweepora
