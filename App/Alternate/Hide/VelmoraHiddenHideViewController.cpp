#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"

#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ProgressIndicator.h"

namespace sweepora {

namespace {

constexpr double width = VelmoraLayout::containerSize.width;
constexpr double height = VelmoraLayout::containerSize.height;
constexpr double dropHeight = 72;
constexpr double dropTop = height - 16 - dropHeight;
constexpr double leftWidth = 300;
constexpr double leftTopHeight = 64;
constexpr double rightX = leftWidth + 1;
constexpr double rightWidth = width - rightX;
constexpr double rightTopHeight = 48;
constexpr double bottomHeight = 64;
constexpr double listTop = dropTop - 16;

template <typename View>
std::shared_ptr<View> add(platform::View& parent, std::shared_ptr<View> view, unsigned resizing = 0) {
    view->autoresizingMask = resizing;
    parent.addSubview(view);
    return view;
}

void paint(platform::View& view, const std::string& key) {
    view.setWantsLayer(true);
    if (const auto layer = view.layer()) layer->setBackgroundColor(UIInfo::nsColor(key));
}

void titleButton(platform::Button& button, const std::string& title, const std::string& font) {
    button.setBordered(false);
    UIUtil::setBtnAttribute(button, title, UIInfo::nsMyUI(font));
}

}  // namespace

void VelmoraHiddenHideViewController::loadView() {
    auto page = platform::View::make({0, 0, width, height});
    using platform::viewHeightSizable, platform::viewMinXMargin, platform::viewMinYMargin, platform::viewWidthSizable;

    // The drop bar: the file to add and the Hide (or Encrypt) button.
    topDropView =
        add(*page, platform::View::make({16, dropTop, width - 32, dropHeight}), viewMinYMargin | viewWidthSizable);
    destinationImageView = add(*topDropView, platform::ImageView::make({12, 12, 48, 48}));
    addFileTitleTextField = add(*topDropView, hidestyle::caption({72, 38, width - 260, 24}), viewWidthSizable);
    addFileDescTextField = add(*topDropView, hidestyle::caption({72, 12, width - 260, 22}), viewWidthSizable);
    addFileDescTextField->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    addFileDestinationView = add(
        *topDropView, std::make_shared<DestinationView>(platform::Rect{0, 0, width - 190, dropHeight}), viewWidthSizable);
    hideBtnBg = add(*topDropView, platform::View::make({width - 32 - 140, 16, 124, 40}), viewMinXMargin);
    hideBtn = add(*topDropView, std::make_shared<BtnView>(hideBtnBg->frame()), viewMinXMargin);

    // Left: the kind's title with Home and the logo, the type list below.
    leftTopCustomView =
        add(*page, platform::View::make({0, listTop - leftTopHeight, leftWidth, leftTopHeight}), viewMinYMargin);
    homeBtn = add(*leftTopCustomView, std::make_shared<HomeBackView>(platform::Rect{16, 16, 32, 32}));
    featureTextField = add(*leftTopCustomView, hidestyle::caption({56, 18, 170, 28}));
    logoImageView = add(*leftTopCustomView, platform::ImageView::make({leftWidth - 60, 12, 44, 40}));
    leftBottomCustomView = add(*page, platform::View::make({0, 0, leftWidth, listTop - leftTopHeight}), viewHeightSizable);
    categoryTableView = platform::TableView::make();
    DetailCategoryCellView::registerIn(*categoryTableView, "DetailCategoryCellView");
    categoryScrollView =
        add(*leftBottomCustomView,
            hidestyle::scrolledTable(leftBottomCustomView->bounds(), categoryTableView, "Category"), viewHeightSizable);

    // Right: select-all, sort and search; the rows; the size bar, Back and Reset.
    rightTopCustomView = add(*page, platform::View::make({rightX, listTop - rightTopHeight, rightWidth, rightTopHeight}),
                             viewMinYMargin | viewWidthSizable);
    rightDetailBtn = add(*rightTopCustomView, CheckBtn::box({16, 15, 18, 18}));
    rightDetailSelectTextField = add(*rightTopCustomView, hidestyle::caption({40, 14, 160, 20}));
    sortBtn = add(*rightTopCustomView, platform::PopUpButton::make({rightWidth - 16 - 200 - 12 - 130, 11, 130, 26}),
                  viewMinXMargin);
    // The shared page's sort items and action, as in the other skin: a sort pop-up that offered
    // orders and sorted nothing would be a control that does not do what it shows.
    addSortItems(*sortBtn);
    searchField =
        add(*rightTopCustomView, platform::SearchField::make({rightWidth - 16 - 200, 11, 200, 26}), viewMinXMargin);
    rightHorizationLine = add(*page, platform::Box::make({rightX, listTop - rightTopHeight - 1, rightWidth, 1}),
                              viewMinYMargin | viewWidthSizable);
    rightHorizationLine->boxType = platform::Box::Type::separator;
    detailOutlineView = std::make_shared<OutlineView>();
    categoryScrollView->setHasVerticalScroller(true);
    detailScrollView =
        add(*page,
            hidestyle::scrolledTable({rightX, bottomHeight, rightWidth, listTop - rightTopHeight - 1 - bottomHeight},
                                     detailOutlineView, "Detail"),
            viewWidthSizable | viewHeightSizable);
    rightBottomCustomView = add(*page, platform::View::make({rightX, 0, rightWidth, bottomHeight}), viewWidthSizable);
    cleanProgressIndicator =
        add(*rightBottomCustomView, platform::ProgressIndicator::make({16, bottomHeight - 8, rightWidth - 32, 4}),
            viewWidthSizable);
    cleanSizeTextField = add(*rightBottomCustomView, hidestyle::caption({16, 22, 260, 20}));
    backBtnBg = add(*rightBottomCustomView, platform::View::make({rightWidth - 16 - 130 - 12 - 130, 15, 130, 34}),
                    viewMinXMargin);
    backBtn = add(*rightBottomCustomView, platform::Button::make(backBtnBg->frame()), viewMinXMargin);
    cleanBtnBg = add(*rightBottomCustomView, platform::View::make({rightWidth - 16 - 130, 15, 130, 34}), viewMinXMargin);
    cleanBtn = add(*rightBottomCustomView, std::make_shared<BtnView>(cleanBtnBg->frame()), viewMinXMargin);

    platform::ViewController::setView(page);
    wirePage(sharedAs<VelmoraHiddenHideViewController>());
    // Back and Home both lead to the overview.
    backBtn->action = homeBtn->action;
}

void VelmoraHiddenHideViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setUp();
}

void VelmoraHiddenHideViewController::SwitchLanguage() { setUp(); }

void VelmoraHiddenHideViewController::setUp() {
    back = false;
    setHideService();
    setView();
    initData();
    setUpDropArea();
    checkSize();
}

void VelmoraHiddenHideViewController::viewWillDisappear() {
    VelmoraToolkitSuperViewController::viewWillDisappear();
    HideService::removeTempPath();
    currentSelectURL.reset();
}

void VelmoraHiddenHideViewController::viewDidDisappear() {
    VelmoraToolkitSuperViewController::viewDidDisappear();
    if (!back) backAction();
}

void VelmoraHiddenHideViewController::setView() {
    for (platform::View* panel : {rightBottomCustomView.get(), rightTopCustomView.get(), leftTopCustomView.get()})
        paint(*panel, "clean_main_bg_color");
    // No scroller style to choose and no focus ring to turn off on the select-all box: this system's
    // scroll views always overlay their scrollers, and its buttons draw no focus ring.
    categoryTableView->setWantsLayer(true);
    categoryTableView->backgroundColor = platform::Color::clear();
    categoryScrollView->setWantsLayer(true);
    categoryScrollView->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    if (const auto clip = categoryScrollView->contentView()) paint(*clip, "clean_main_bg_color");
    categoryScrollView->setLayer(
        UIUtil::getLayer(categoryScrollView->frame(), UIInfo::nsGradualColor("clean_main_bg_color")));
    detailScrollView->setWantsLayer(true);
    detailScrollView->layer()->setBackgroundColor(platform::Color::clear());
    detailScrollView->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    if (const auto clip = detailScrollView->contentView()) paint(*clip, "clean_main_bg_color");
    detailOutlineView->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    featureTextField->setStringValue(AlternateStyling::displayText(currentKind == HideKind::Hide ? "Hide" : "Encrypt"));
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("clean_detail_feature_font"), platform::TextAlignment::left);
    paint(*view(), "clean_main_bg_color-1");
    setBtn();
    setSortTitle(*sortBtn, popUpItemName);
    setPopup(*sortBtn);
    sortBtn->showSelection();  // styling the items blanked the face
    logoImageView->setImage(platform::Image::named("logo"));
    cleanProgressIndicator->setHidden(true);
    topDropView->setWantsLayer(true);
    if (const auto layer = topDropView->layer()) {
        layer->setMasksToBounds(true);
        layer->setCornerRadius(4.0);
        layer->setBackgroundColor(UIInfo::nsColor("hide_topdropview_bg_color"));
    }
    recoveryDropView();
    checkSize();
    UIUtil::setTextAttribute(*rightDetailSelectTextField, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    updateStatus();
    setSearchTitle(*searchField);
}

void VelmoraHiddenHideViewController::setBtn() {
    titleButton(*cleanBtn, AlternateStyling::displayText("Reset"), "clean_junkfile_clean_font");
    AlternateStyling::setPlate(*cleanBtnBg, "clean_junkfile_btnbgbg_gradual", 17.0, false);
    titleButton(*backBtn, AlternateStyling::displayText("Back"), "clean_junkfile_clean_font-1");
    AlternateStyling::setPlate(*backBtnBg, "clean_junkfile_btnbgbg_gradual-1", 17.0, true);
    titleButton(*hideBtn, featureTextField->stringValue(), "clean_junkfile_clean_font");
    AlternateStyling::setPlate(*hideBtnBg, "clean_junkfile_btnbgbg_gradual", 15.0, false);
}

void VelmoraHiddenHideViewController::checkSize() {
    const auto tally = tallyTypes();
    totalSize = tally.size;
    if (tally.last) rightDetailBtn->setState(*tally.last);
    if (typeDD)
        rightDetailSelectTextField->setStringValue(
            AlternateStyling::displayText(rightDetailBtn->state() == platform::stateOn ? "Deselect All" : "Select All"));
    UIUtil::setTextAttribute(*rightDetailSelectTextField, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    // The word follows the language as every other word of the screen does: a fixed English word
    // would stand alone in a translated bar.
    cleanSizeTextField->setStringValue(AlternateStyling::displayText("Selected") + " " + ByteCount::fileText(totalSize));
    UIUtil::setTextAttribute(*cleanSizeTextField, UIInfo::nsMyUI("detail_detail_size_textfiled_font"),
                             platform::TextAlignment::right);
}

void VelmoraHiddenHideViewController::backHomeAction() {
    const auto delegate = windowDelegate();
    const auto title = delegate && delegate->featureInfo() ? delegate->featureInfo()->title : std::string();
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(title, overviewIdentifier));
}

}  // namespace sweepora
