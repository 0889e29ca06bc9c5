#include "App/Alternate/WiFi/VelmoraWiFiRootViewContoller.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/WiFi/VelmoraWiFiNetworkSpeedViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiRootCategoryDD.h"
#include "App/Alternate/WiFi/VelmoraWiFiTabViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

namespace {

constexpr double listWidth = 220;

}  // namespace

void VelmoraWiFiRootViewContoller::loadView() {
    const auto [w, h] = VelmoraLayout::containerSize;
    auto page = platform::View::make({0, 0, w, h});
    tableViews = platform::TableView::make({0, 0, listWidth, h - 120});
    VelmoraWiFiDetailCategoryCellView::registerIn(*tableViews, cellName);
    tableScrollView = hidestyle::scrolledTable({0, 80, listWidth, h - 120}, tableViews, "Tools");
    const auto tabs = std::make_shared<VelmoraWiFiTabViewController>();
    addChild(tabs);
    const auto pane = VelmoraWiFiTabViewController::paneSize;
    // A larger window stretches the tool list and keeps the tools' pane in the middle of the room
    // beside it, the way back at the lower left and the tool's action at the lower right.
    auto paneRoom = platform::View::make({listWidth, 0, w - listWidth, h});
    paneRoom->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    tabs->view()->setFrame({(w - listWidth - pane.width) / 2, 84, pane.width, pane.height});
    tabs->view()->autoresizingMask = Resizing::centred;
    paneRoom->addSubview(tabs->view());
    tableScrollView->autoresizingMask = platform::viewHeightSizable;
    backBtnBg = platform::View::make({20, 24, 120, 34});
    backBtn = platform::Button::make({20, 24, 120, 34});
    featureBtnBg = platform::View::make({w - 180, 24, 160, 34});
    featureBtn = platform::Button::make({w - 180, 24, 160, 34});
    featureBtnBg->autoresizingMask = featureBtn->autoresizingMask = platform::viewMinXMargin;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{tableScrollView, paneRoom, backBtnBg, backBtn,
                                                                         featureBtnBg, featureBtn})
        page->addSubview(view);
    const std::weak_ptr<VelmoraWiFiRootViewContoller> weak = sharedAs<VelmoraWiFiRootViewContoller>();
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    featureBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->featureAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraWiFiRootViewContoller::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    initData();
    setView();
    childTabViewController =
        children().empty() ? nullptr : std::dynamic_pointer_cast<VelmoraWiFiTabViewController>(children()[0]);
    setBtn();
}

void VelmoraWiFiRootViewContoller::initData() {
    if (!typeDD) {
        typeDD = std::make_shared<VelmoraWiFiRootCategoryDD>(
            std::vector<CategoryInfo>{}, cellName,
            std::dynamic_pointer_cast<DetailCategoryDDProtocol>(sharedAs<VelmoraWiFiRootViewContoller>()));
        const std::weak_ptr<VelmoraWiFiRootViewContoller> weak = sharedAs<VelmoraWiFiRootViewContoller>();
        typeDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->clickAction(row);
        };
        tableViews->setDelegate(typeDD);
        tableViews->setDataSource(typeDD);
    }
    const auto delegate = windowDelegate();
    typeDD->reloadCategory(delegate && delegate->featureInfo() ? delegate->featureInfo()->categoryInfo
                                                               : std::vector<CategoryInfo>{});
    reloadTableView();
    tableViews->selectRowIndexes({currentCategoryIndex_}, false);
}

void VelmoraWiFiRootViewContoller::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color-1"));
    tableViews->setWantsLayer(true);
    tableViews->backgroundColor = platform::Color::clear();
    tableScrollView->setWantsLayer(true);
    tableScrollView->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    backBtn->setBordered(false);
    UIUtil::setBtnAttribute(*backBtn, AlternateStyling::displayText("Back"), UIInfo::nsMyUI("clean_junkfile_clean_font-1"));
    AlternateStyling::setPlate(*backBtnBg, "clean_junkfile_btnbgbg_gradual-1", 17.0, true);
    featureBtn->setBordered(false);
    UIUtil::setBtnAttribute(*featureBtn, AlternateStyling::displayText("Test"),
                            UIInfo::nsMyUI("clean_junkfile_clean_font"));
    AlternateStyling::setPlate(*featureBtnBg, "clean_junkfile_btnbgbg_gradual", 17.0, false);
}

void VelmoraWiFiRootViewContoller::setBtn() {
    const bool speedTool = currentCategoryIndex_ == 0;
    featureBtn->setHidden(!speedTool);
    featureBtnBg->setHidden(!speedTool);
    if (!speedTool) return;
    UIUtil::setBtnAttribute(*featureBtn, AlternateStyling::displayText(featureBtn->isEnabled() ? "Test" : "Testing"),
                            UIInfo::nsMyUI("clean_junkfile_clean_font"));
}

void VelmoraWiFiRootViewContoller::clickAction(int row) {
    transition(currentCategoryIndex_, row);
    currentCategoryIndex_ = row;
    setBtn();
}

void VelmoraWiFiRootViewContoller::reloadTableView() { tableViews->reloadData(); }

void VelmoraWiFiRootViewContoller::transition(int oldRow, int toRow) {
    currentCategoryIndex_ = toRow;
    if (childTabViewController) childTabViewController->transition(oldRow, toRow, platform::transitionNone);
}

void VelmoraWiFiRootViewContoller::backAction() {
    const auto delegate = windowDelegate();
    const auto& feature = delegate ? delegate->featureInfo() : std::nullopt;
    const auto identifier = VelmoraMainTabViewController::toolkitTabDictIndex.find(
        getFeatureTag(feature ? static_cast<int>(feature->finder) : 0));
    if (identifier == VelmoraMainTabViewController::toolkitTabDictIndex.end()) return;
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature ? feature->title : "", identifier->second));
}

void VelmoraWiFiRootViewContoller::featureAction() {
    const auto delegate = windowDelegate();
    const auto& tools =
        delegate && delegate->featureInfo() ? delegate->featureInfo()->categoryInfo : std::vector<CategoryInfo>{};
    const auto index = static_cast<std::size_t>(currentCategoryIndex_);
    const CategoryKind kind = index < tools.size() ? tools[index].type : CategoryKind::WIFISpeed;
    if (kind != CategoryKind::WIFISpeed || !childTabViewController) return;
    const auto& tabs = childTabViewController->tabViewItems();
    if (tabs.empty()) return;
    if (const auto speed = std::dynamic_pointer_cast<VelmoraWiFiNetworkSpeedViewController>(tabs[0].viewController))
        speed->testSpeed();
}

}  // namespace sweepora
