#include "App/Screens/WiFi/WIFIDetailViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Screens/WiFi/WIFINetworkSpeedViewController.h"
#include "App/Screens/WiFi/WIFITabViewController.h"
#include "App/Screens/WiFi/WiFiDetailCategoryDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 540};
constexpr double leftWidth = 220, headerHeight = 100;
constexpr const char* cellName = "MaintenanceRootTableCellView";

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

void WIFIDetailViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    const double right = pageSize.width - leftWidth;
    leftTopCustomView = platform::View::make({0, pageSize.height - headerHeight, leftWidth, headerHeight});
    backBtn = platform::Button::make({16, 500, 32, 32});
    homeBtn = std::make_shared<HomeBackView>(platform::Rect{56, 500, 32, 32});
    featureTextField = hidestyle::caption({16, 456, leftWidth - 24, 30});
    categoryTableView = platform::TableView::make({0, 0, leftWidth, pageSize.height - headerHeight});
    MaintenanceRootTableCellView::registerIn(*categoryTableView, cellName);
    categoryTableView->addTableColumn(platform::TableColumn::make("Category", leftWidth));
    categoryScrollView = platform::ScrollView::make({0, 0, leftWidth, pageSize.height - headerHeight});
    categoryScrollView->setDocumentView(categoryTableView);
    rightTopCustomView = platform::View::make({leftWidth, 470, right, 70});
    topFeatureTitleTextField = hidestyle::caption({leftWidth + 24, 488, right - 48, 32});
    rightBottomCustomView = platform::View::make({leftWidth, 0, right, 470});
    rightGapCustomView = platform::View::make({leftWidth + 12, 462, right - 24, 8});
    featureTitleTextField = hidestyle::caption({leftWidth + 24, 418, right - 48, 28});
    featureDescTextField = hidestyle::caption({leftWidth + 24, 392, right - 48, 22});
    cleanBtnBg = platform::View::make({pageSize.width - 204, 16, 180, 40});
    cleanBtn = platform::Button::make({pageSize.width - 204, 16, 180, 40});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftTopCustomView, backBtn, homeBtn, featureTextField, categoryScrollView, rightTopCustomView,
             topFeatureTitleTextField, rightBottomCustomView, rightGapCustomView, featureTitleTextField,
             featureDescTextField})
        page->addSubview(view);
    auto panes = std::make_shared<WIFITabViewController>();
    addChild(panes);
    panes->view()->setFrame({leftWidth + 24, 64, right - 48, 320});
    page->addSubview(panes->view());
    page->addSubview(cleanBtnBg);
    page->addSubview(cleanBtn);
    // With the window's top bar put away, or in a larger window, the page grows: the lists and panels
    // stretch, the headings keep to the top, the right side's parts take the width and the action
    // keeps to the right.
    for (const auto& top :
         std::vector<std::shared_ptr<platform::View>>{leftTopCustomView, backBtn, homeBtn, featureTextField})
        top->autoresizingMask = platform::viewMinYMargin;
    for (const auto& top :
         std::vector<std::shared_ptr<platform::View>>{rightTopCustomView, topFeatureTitleTextField, rightGapCustomView,
                                                      featureTitleTextField, featureDescTextField, panes->view()})
        top->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
    categoryScrollView->autoresizingMask = platform::viewHeightSizable;
    rightBottomCustomView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    cleanBtnBg->autoresizingMask = cleanBtn->autoresizingMask = platform::viewMinXMargin;
    const std::weak_ptr<WIFIDetailViewController> weak = sharedAs<WIFIDetailViewController>();
    const auto on = [weak](void (WIFIDetailViewController::*action)()) {
        return [weak, action](platform::Control&) {
            if (const auto self = weak.lock()) (self.get()->*action)();
        };
    };
    backBtn->action = on(&WIFIDetailViewController::backAction);
    homeBtn->action = on(&WIFIDetailViewController::backHomeAction);
    cleanBtn->action = on(&WIFIDetailViewController::featureAction);
    platform::ViewController::setView(page);
}

void WIFIDetailViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    childTabViewController =
        children().empty() ? nullptr : std::dynamic_pointer_cast<WIFITabViewController>(children()[0]);
    setView();
    initData();
}

void WIFIDetailViewController::SwitchLanguage() {
    setView();
    initData();
    if (childTabViewController) childTabViewController->updateView(currentCategoryIndex_);
}

// No activation of the application comes first: a Linux desktop does not let a program give itself
// the focus, so only the visible child restyles.
void WIFIDetailViewController::setDrakTopShadowView() {
    const std::weak_ptr<WIFIDetailViewController> weak = sharedAs<WIFIDetailViewController>();
    platform::DispatchQueue::main().async([weak] {
        const auto self = weak.lock();
        if (self && self->childTabViewController) self->childTabViewController->updateView(self->currentCategoryIndex_);
    });
}

void WIFIDetailViewController::updateView() {
    const auto shown = ToolKitLandingPage::featureOf(*this);
    ToolKitHosting::updatePage(*this, shown ? shown->title : "", statusEnum::overview);
}

void WIFIDetailViewController::setView() {
    for (const auto& [pane, color] : {std::pair{rightBottomCustomView, "clean_junkfile_detail_right_table_color"},
                                      std::pair{rightTopCustomView, "clean_junkfile_detail_right_table_color"},
                                      std::pair{leftTopCustomView, "clean_junkfile_detail_left_table_color"}}) {
        pane->setWantsLayer(true);
        pane->layer()->setBackgroundColor(UIInfo::nsColor(color));
    }
    categoryTableView->backgroundColor = platform::Color::clear();
    categoryScrollView->drawsBackground = false;
    categoryScrollView->setWantsLayer(true);
    categoryScrollView->setLayer(UIUtil::getLayer(categoryScrollView->frame(),
                                                  UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual")));
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(platform::Color::clear());
    const auto shown = ToolKitLandingPage::featureOf(*this);
    featureTextField->setStringValue(local(shown ? shown->title : "") + " " + local("Analysis"));
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("clean_detail_feature_font"), platform::TextAlignment::left);
    backBtn->setBordered(false);
    backBtn->setImage(platform::Image::named("Back"));
    backBtn->toolTip = local("Back");
    rightGapCustomView->setWantsLayer(true);
    rightGapCustomView->layer()->setMasksToBounds(true);
    rightGapCustomView->layer()->setCornerRadius(4);
    updateTitleAndDesc();
    setBtn();
    homeBtn->setImage(platform::Image::named("Home"));
    homeBtn->toolTip = local("Back to Home");
}

const CategoryInfo* WIFIDetailViewController::currentOf(const std::vector<CategoryInfo>& categories) const {
    if (currentCategoryIndex_ < 0 || static_cast<std::size_t>(currentCategoryIndex_) >= categories.size())
        return nullptr;
    return &categories[static_cast<std::size_t>(currentCategoryIndex_)];
}

void WIFIDetailViewController::setBtn() {
    const bool shown = currentCategoryIndex_ == 0;
    cleanBtn->setHidden(!shown);
    cleanBtnBg->setHidden(!shown);
    if (!shown) return;
    const bool enabled = cleanBtn->isEnabled();
    hidestyle::actionButton(*cleanBtnBg, *cleanBtn, local(enabled ? "Test" : "Testing"),
                            "clean_junkfile_btnbgbg_gradual", "clean_junkfile_clean_font");
    cleanBtn->setEnabled(enabled);
}

void WIFIDetailViewController::updateTitleAndDesc() {
    const auto shown = ToolKitLandingPage::featureOf(*this);
    const auto* category = shown ? currentOf(shown->categoryInfo) : nullptr;
    const std::string title = category ? local(category->title) : "";
    topFeatureTitleTextField->setStringValue(title);
    featureDescTextField->setStringValue(category ? local(category->description) : "");
    featureTitleTextField->setStringValue(title);
    UIUtil::setTextAttribute(*featureTitleTextField, UIInfo::nsMyUI("clean_detail_feature_name_font"),
                             platform::TextAlignment::left);
    UIUtil::setTextAttribute(*featureDescTextField, UIInfo::nsMyUI("clean_detail_feature_desc_font"),
                             platform::TextAlignment::left);
    UIUtil::setTextAttribute(*topFeatureTitleTextField, UIInfo::nsMyUI("wifi_righttop_feature_title_font"),
                             platform::TextAlignment::left);
}

void WIFIDetailViewController::reloadTableView() {
    const auto shown = ToolKitLandingPage::featureOf(*this);
    if (!cateDD) {
        cateDD = std::make_shared<WiFiDetailCategoryDD>(
            shown ? shown->categoryInfo : std::vector<CategoryInfo>{}, cellName,
            std::dynamic_pointer_cast<DetailCategoryDDProtocol>(sharedAs<WIFIDetailViewController>()));
        const std::weak_ptr<WIFIDetailViewController> weak = sharedAs<WIFIDetailViewController>();
        cateDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->categoryClickEvent(row);
        };
        categoryTableView->setDelegate(cateDD);
        categoryTableView->setDataSource(cateDD);
    }
    cateInfo = shown ? shown->categoryInfo : std::vector<CategoryInfo>{};
    cateDD->reloadCategory(cateInfo);
    categoryTableView->reloadData();
    categoryTableView->selectRowIndexes({currentCategoryIndex_}, false);
}

void WIFIDetailViewController::categoryClickEvent(int row) {
    transition(currentCategoryIndex_, row);
    currentCategoryIndex_ = row;
    setBtn();
    updateTitleAndDesc();
}

void WIFIDetailViewController::transition(int oldRow, int toRow) {
    if (childTabViewController) childTabViewController->transition(oldRow, toRow, platform::transitionNone);
}

void WIFIDetailViewController::featureAction() {
    const auto* category = currentOf(cateInfo);
    if (!category || category->type != CategoryKind::WIFISpeed || !childTabViewController) return;
    const auto& panes = childTabViewController->tabViewItems();
    if (panes.empty()) return;
    if (const auto speed = std::dynamic_pointer_cast<WIFINetworkSpeedViewController>(panes[0].viewController))
        speed->testSpeed();
}

void WIFIDetailViewController::backAction() {
    const auto shown = ToolKitLandingPage::featureOf(*this);
    ToolKitHosting::slide(*this, shown ? shown->title : "", statusEnum::overview, platform::transitionSlideRight);
}

void WIFIDetailViewController::backHomeAction() { backToMainWindow(view()->window()); }

}  // namespace sweepora
