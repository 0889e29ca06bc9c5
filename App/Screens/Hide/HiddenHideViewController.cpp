/*
 * Lays out and runs the page of hidden or encrypted items: a split view stacks a cover, the body
 * with its two lists, and a bar for adding a file. loadView builds the views once without content;
 * each appearance then loads the service and data before setView styles and fills them. Once the
 * page is on screen the bar slides open and the cover is hidden, and on leaving the cover comes
 * back. `shown_` and `back` carry the state of a showing between these callbacks, which rely on
 * running in that order.
 */
#include "App/Screens/Hide/HiddenHideViewController.h"

#include <algorithm>

#include "App/Screens/Hide/HideAddLabelViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 540};
constexpr double dropBarHeight = 80;
// The type list is as wide as the shared category rows.
constexpr double leftWidth = 320;
// 580 at the opening size: 900 less the 320 of the type list.
constexpr double rightWidth = pageSize.width - leftWidth;
// The header panes' arguments: the cover sits above divider 0, the drop bar opens beneath it.
constexpr int headerDivider = 0;
constexpr double openingSeconds = 0.5;
// Above a split view's default, so that only the body takes a change of the window's height.
constexpr double holdsItsLength = 260;

}  // namespace

// Frames count from the bottom left. In the body the type list fills 0 to 339 and its heading 339
// to 439; on the right the actions take 0 to 60, the entries 60 to 395 and their heading 395 to
// 439. A change to one height has to be carried into its neighbours.
void HiddenHideViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    headerSplitView = std::make_shared<SplitView>(platform::Rect{0, pageSize.height - headerHeight, pageSize.width, headerHeight});
    headerSplitView->isVertical = false;
    // Shown first, the page starts as it is once it has appeared: no cover, the drop bar open.
    auto cover = platform::View::make({0, 0, pageSize.width, 0});
    cover->setHidden(true);
    coverImageView = platform::ImageView::make({pageSize.width / 2 - 80, 140, 160, 160});
    cover->addSubview(coverImageView);
    auto body = platform::View::make({0, 0, pageSize.width, headerHeight - dropBarHeight});
    auto bar = platform::View::make({0, 0, pageSize.width, dropBarHeight});
    // The order here fixes the pane numbers used by pane() and the holding priorities: 0 is the
    // cover, 1 the body, 2 the drop bar.
    for (const auto& pane : {cover, body, bar}) {
        // A collapsed pane shows nothing of what it holds.
        pane->setWantsLayer(true);
        pane->layer()->setMasksToBounds(true);
        headerSplitView->addArrangedSubview(pane);
    }
    // Divider 0 at the very top leaves the cover no height; divider 1, set 80 above the lower
    // edge, leaves the rest to the body and the bar its full height.
    headerSplitView->setPosition(0, 0);
    headerSplitView->setPosition(headerHeight - dropBarHeight, 1);
    page->addSubview(headerSplitView);

    leftTopCustomView = platform::View::make({0, 339, leftWidth, 100});
    backBtn = platform::Button::make({16, 393, 32, 32});
    homeBtn = std::make_shared<HomeBackView>(platform::Rect{56, 393, 32, 32});
    featureTextField = hidestyle::caption({16, 351, 196, 30});
    categoryTableView = platform::TableView::make();
    DetailCategoryCellView::registerIn(*categoryTableView, "DetailCategoryCellView");
    categoryScrollView = hidestyle::scrolledTable({0, 0, leftWidth, 339}, categoryTableView, "Category");

    rightTopCustomView = platform::View::make({leftWidth, 395, rightWidth, 44});
    rightDetailBtn = std::make_shared<CheckBtn>(platform::Rect{leftWidth + 16, 408, 18, 18});
    rightDetailSelectTextField = hidestyle::caption({leftWidth + 42, 407, 100, 20});
    sortBtn = platform::PopUpButton::make({466, 405, 112, 24});
    addSortItems(*sortBtn);
    labelBtn = std::make_shared<BtnView>(platform::Rect{590, 405, 90, 24});
    searchField = platform::SearchField::make({692, 403, 192, 28});
    detailOutlineView = std::make_shared<OutlineView>();
    detailScrollView = hidestyle::scrolledTable({leftWidth, 60, rightWidth, 335}, detailOutlineView, "Detail");
    rightBottomCustomView = platform::View::make({leftWidth, 0, rightWidth, 60});
    cleanSizeTextField = hidestyle::caption({leftWidth + 16, 20, 300, 20});
    cleanBtnBg = platform::View::make({744, 10, 140, 40});
    cleanBtn = std::make_shared<BtnView>(platform::Rect{744, 10, 140, 40});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftTopCustomView, backBtn, homeBtn, featureTextField, categoryScrollView, rightTopCustomView, rightDetailBtn,
             rightDetailSelectTextField, sortBtn, labelBtn, searchField, detailScrollView, rightBottomCustomView,
             cleanSizeTextField, cleanBtnBg, cleanBtn})
        body->addSubview(view);

    topDropView = platform::View::make({16, 0, 868, 72});
    destinationImageView = platform::ImageView::make({28, 12, 48, 48});
    addFileTitleTextField = hidestyle::caption({88, 38, 620, 24});
    addFileDescTextField = hidestyle::caption({88, 12, 620, 22});
    addFileDescTextField->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    // Added after the icon and captions, so it lies over them. It ends at 16 + 712 = 728, which
    // keeps it 16 clear of the button that starts at 744.
    addFileDestinationView = std::make_shared<DestinationView>(platform::Rect{16, 0, 712, 72});
    hideBtnBg = platform::View::make({744, 16, 124, 40});
    hideBtn = std::make_shared<BtnView>(platform::Rect{744, 16, 124, 40});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             topDropView, destinationImageView, addFileTitleTextField, addFileDescTextField, addFileDestinationView, hideBtnBg,
             hideBtn})
        bar->addSubview(view);

    // A larger window stretches the lists and widens the items; the drop bar keeps its height, the
    // headings keep to the top, and the sort, the search and the actions keep to the right.
    headerSplitView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    // Panes 0 and 2 are the cover and the bar; pane 1, the body, is left at the default and so
    // gives way first.
    headerSplitView->setHoldingPriority(holdsItsLength, 0);
    headerSplitView->setHoldingPriority(holdsItsLength, 2);
    coverImageView->autoresizingMask = Resizing::centred;
    // Only the margin below these views may grow, which holds them at the top at a fixed size; a
    // flexible left margin, as on the sort and search controls, holds a view to the right in the
    // same way.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftTopCustomView, backBtn, homeBtn, featureTextField, rightDetailBtn, rightDetailSelectTextField})
        view->autoresizingMask = platform::viewMinYMargin;
    rightTopCustomView->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{sortBtn, labelBtn, searchField})
        view->autoresizingMask = platform::viewMinXMargin | platform::viewMinYMargin;
    categoryScrollView->autoresizingMask = platform::viewHeightSizable;
    detailScrollView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             rightBottomCustomView, topDropView, addFileTitleTextField, addFileDescTextField, addFileDestinationView})
        view->autoresizingMask = platform::viewWidthSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{cleanBtnBg, cleanBtn, hideBtnBg, hideBtn})
        view->autoresizingMask = platform::viewMinXMargin;

    rightDetailBtn->setBordered(false);
    rightDetailBtn->setButtonType(platform::ButtonType::toggle);
    // The controller owns the buttons and the buttons own their actions, so a strong pointer in an
    // action would close a cycle and keep the page alive for good.
    const std::weak_ptr<HiddenHideViewController> weak = sharedAs<HiddenHideViewController>();
    // Turns a method without arguments into a control's action that does nothing once the
    // controller is gone.
    const auto on = [weak](void (HiddenHideViewController::*method)()) {
        return [weak, method](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*method)();
        };
    };
    labelBtn->action = on(&HiddenHideViewController::labelAction);
    wirePage(sharedAs<HiddenHideViewController>());
    // Named with its class because the setView() declared here, which takes no arguments, hides
    // the inherited one that takes the view.
    platform::ViewController::setView(page);
}

// `back` is cleared for the new showing, so that viewDidDisappear can tell whether backAction has
// run. setView comes after the data is loaded, since its checkSize reads the entries.
void HiddenHideViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    back = false;
    setHideService();
    initData();
    setView();
    setUpDropArea();
}

// Gives null for an index beyond the last pane. The callers use 0 and 2, both added in loadView,
// and do not test the result.
std::shared_ptr<platform::View> HiddenHideViewController::pane(std::size_t index) const {
    const auto& panes = headerSplitView->arrangedSubviews();
    return index < panes.size() ? panes[index] : nullptr;
}

void HiddenHideViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    shown_ = true;
    const std::weak_ptr<HiddenHideViewController> weak = sharedAs<HiddenHideViewController>();
    // The hiding is queued, so the page may have been left by the time it runs. Testing `shown_`
    // then keeps it from lifting the cover that viewWillDisappear has just put back.
    const auto uncover = [weak] {
        platform::DispatchQueue::main().async([weak] {
            const auto self = weak.lock();
            if (self && self->shown_) self->headerSplitView->setPaneHidden(self->pane(0), headerDivider, true);
        });
    };
    // Shown again without having left (a window that orders it front twice), the bar is open:
    // a toggle would close it.
    if (pane(2)->frame().height() >= dropBarHeight) return uncover();
    double opened = dropBarHeight;
    headerSplitView->togglePane(pane(2), headerDivider, opened, openingSeconds, uncover);
}

void HiddenHideViewController::viewWillDisappear() {
    ToolKitSuperViewController::viewWillDisappear();
    // Cleared before the cover is touched, so that an uncovering still waiting on the main queue
    // finds the page gone and does nothing.
    shown_ = false;
    // The cover is back at once, before the page slides away; a toggle would lift a cover that is
    // there already.
    double covered = headerHeight;
    const auto cover = pane(0);
    // Captures the split view and the cover themselves, not the controller, so it works even if
    // the controller is released first.
    const auto show = [split = headerSplitView, cover] { split->setPaneHidden(cover, headerDivider, false); };
    // A cover already at full height only needs to be unhidden; a lower one is opened with a
    // duration of 0, so without the half second the drop bar takes.
    if (cover->frame().height() >= headerHeight)
        show();
    else
        headerSplitView->togglePane(cover, headerDivider, covered, 0, show);
    HideService::removeTempPath();
    currentSelectURL.reset();
}

void HiddenHideViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    // When the page went away without backAction, this call still resets the feature's status to
    // overview, so that the feature is not left marked as showing this page.
    if (!back) backAction();
}

// Runs at every appearance, not once in loadView, because the heading, the action's name and the
// texts depend on the kind and the language current at that moment.
void HiddenHideViewController::setView() {
    hidestyle::listPanes({*leftTopCustomView, *rightTopCustomView, *rightBottomCustomView, *categoryTableView,
                          *categoryScrollView, *detailScrollView, *detailOutlineView});
    featureTextField->setStringValue(hidetext::local(currentKind == HideKind::Hide ? "Hide" : "Encrypt"));
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("clean_detail_feature_font"), platform::TextAlignment::left);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(platform::Color::clear());

    hidestyle::navigation(*backBtn, *homeBtn);
    hidestyle::actionButton(*cleanBtnBg, *cleanBtn, hidetext::local("Reset"));
    // Takes its name from the heading, "Hide" or "Encrypt", so the heading has to be set before
    // this.
    hidestyle::actionButton(*hideBtnBg, *hideBtn, featureTextField->stringValue());
    for (const auto& backdrop : {cleanBtnBg, hideBtnBg}) backdrop->layer()->setCornerRadius(15);
    // This button has no view of its own behind it, so it is passed as its own backdrop too.
    hidestyle::actionButton(*labelBtn, *labelBtn, hidetext::local("Labels"));
    setSearchTitle(*searchField);
    setSortTitle(*sortBtn, popUpItemName);
    setPopup(*sortBtn);
    sortBtn->showSelection();  // styling the items blanked the face
    applySort();
    const auto cover = pane(0);
    cover->setWantsLayer(true);
    cover->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    coverImageView->setImage(platform::Image::named("hide"));

    hidestyle::dropCard(*topDropView);
    recoveryDropView();
    checkSize();
    UIUtil::setTextAttribute(*rightDetailSelectTextField, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    updateStatus();
}

// Brings the captions in line with the ticks, so it has to run again whenever a tick or the type
// shown changes. The size comes from the tally of the types, while the box's caption looks at the
// current type alone.
void HiddenHideViewController::checkSize() {
    totalSize = tallyTypes().size;
    // The caption follows the type shown, whose entries the box beside it ticks.
    const auto entries = currentEntries();
    // `all_of` is true for an empty range, so without the first test an empty type would offer
    // "Deselect All". Entries with states 1, 1, 0 give "Select All"; 1, 1, 1 give "Deselect All".
    const bool all = !entries.empty() && std::all_of(entries.begin(), entries.end(), [](const auto& info) { return info->state == 1; });
    rightDetailSelectTextField->setStringValue(hidetext::local(all ? "Deselect All" : "Select All"));
    UIUtil::setTextAttribute(*rightDetailSelectTextField, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    cleanSizeTextField->setStringValue(hidetext::local("Selection") + " " + ByteCount::fileText(totalSize));
    UIUtil::setTextAttribute(*cleanSizeTextField, UIInfo::nsMyUI("detail_detail_size_textfiled_font"),
                             platform::TextAlignment::right);
}

// Does nothing until the service is there, since the label sheet works on the same one as this
// page. A label window that exists already is used again; otherwise one is loaded from its scene,
// and if that fails nothing opens.
void HiddenHideViewController::labelAction() {
    if (!hiddenService) return;
    auto controller = HideWindowController::windowController();
    if (!controller) controller = SceneLoader::instantiateAs<HideWindowController>("proToolKitModel", "HideWindowController");
    if (!controller) return;
    if (const auto sheet =
            std::dynamic_pointer_cast<HideAddLabelViewController>(controller->window()->contentViewController())) {
        // Set before the window is shown, and again on each opening, so a reused sheet does not
        // keep the service and page of an earlier one.
        sheet->hideServie = hiddenService;
        sheet->controller = sharedAs<HiddenHideViewController>();
    }
    controller->showWindow();
}

void HiddenHideViewController::backHomeAction() { backToMainWindow(view()->window()); }

// Returns the feature's tab to its overview. Each link from the container to the feature info may
// be missing: without a container only `back` is set, and without feature info the title stays
// empty.
void HiddenHideViewController::backAction() {
    const auto container = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(parent());
    if (container) {
        const auto root = container->rootViewController();
        const auto window = root ? root->windowDelegate() : nullptr;
        const auto title = window && window->featureInfo() ? window->featureInfo()->title : std::string();
        // The status is recorded before the slide starts, so code that runs during the transition
        // already finds the overview as the current state.
        if (root) root->viewStatus[title] = statusEnum::overview;
        // With no tab for the overview there is no slide, though the status above has changed.
        if (const auto to = tabIndex(title, statusEnum::overview))
            container->transition(container->selectedTabViewItemIndex(), *to, platform::transitionSlideRight);
    }
    // Set with or without a container; the next viewWillAppear clears it.
    back = true;
}

}  // namespace sweepora
