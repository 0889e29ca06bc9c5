/*
 * Builds the main page from a sidebar table, a home button and the container's view, and keeps
 * sidebar and container on the same module. `currentCategoryIndex_` is the shared state: the home
 * page or a sidebar click writes it, and each appearance reads it to choose the container's tab
 * and the selected row. loadView creates the views once, while setView, initData and
 * setDrakTopShadowView can be repeated to restyle them. The container has to be the first child
 * before the view loads, or the right pane stays empty.
 */
#include "App/Alternate/Shell/VelmoraMainViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"
#include "App/Alternate/Shell/VelmoraCategoryTableDD.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

namespace {

// The view factory and the table's data source are given this same identifier; the cells are found
// by it.
constexpr const char* cellIdentifier = "VelmoraCategoryTableDD";

// Gives null when the page has no children or the first is of another type; the callers then leave
// the right pane alone.
std::shared_ptr<VelmoraMainTabViewController> containerIn(const platform::ViewController& page) {
    const auto& kids = page.children();
    return kids.empty() ? nullptr : std::dynamic_pointer_cast<VelmoraMainTabViewController>(kids.front());
}

}  // namespace

void VelmoraMainViewController::loadView() {
    const auto size = VelmoraLayout::pageSize;
    const double side = VelmoraLayout::sidebarWidth;
    auto page = platform::View::make({{0, 0}, size});
    auto left = platform::View::make({0, 0, side, size.height});
    left->autoresizingMask = platform::viewHeightSizable;
    // The sidebar's gradient lies on the scroll view's frame: it reaches down under the home button.
    auto scroll = platform::ScrollView::make({0, 0, side, size.height - 24});
    scroll->autoresizingMask = platform::viewHeightSizable;
    scroll->setHasHorizontalScroller(false);
    auto table =
        std::make_shared<VelmoraSidebarTableView>(platform::Rect{0, 0, side, 3 * VelmoraCategoryTableDD::rowHeight});
    table->addTableColumn(platform::TableColumn::make("module", side));
    table->intercellSpacing = {0, 0};
    table->registerViewFactory(cellIdentifier, [side] { return VelmoraMainCellView::prototype(side); });
    scroll->setDocumentView(table);
    // The backdrop is 4 points larger than the button on each side: x is 85 - 62 = 23 against 27,
    // y is 28 against 32, and 124 by 44 surrounds 116 by 36.
    auto homeBackdrop = platform::View::make({side / 2 - 62, 28, 124, 44});
    auto home = std::make_shared<BtnView>(platform::Rect{side / 2 - 58, 32, 116, 36});
    home->setBordered(false);
    std::weak_ptr<VelmoraMainViewController> weak = sharedAs<VelmoraMainViewController>();
    home->setTarget(shared_from_this());
    home->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->homeAction();
    };
    // Later subviews lie on top, so the order puts the backdrop over the scroll view and the
    // button over its backdrop.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{scroll, homeBackdrop, home})
        left->addSubview(view);

    auto right = platform::View::make({side, 0, size.width - side, size.height});
    right->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    auto holder = platform::View::make({{0, 0}, right->frame().size});
    holder->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    right->addSubview(holder);
    if (const auto container = containerIn(*this)) {
        const auto shown = container->view();
        // The container's view fills the holder, 910 by 624 at the layout's size, and its mask
        // makes it follow when the window grows.
        shown->setFrame(holder->bounds());
        shown->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
        holder->addSubview(shown);
    }
    page->addSubview(left);
    page->addSubview(right);
    leftCustomView = left;
    categoryScrollView = scroll;
    categoryTableView = table;
    homeBgView = homeBackdrop;
    homeBtn = home;
    rightCustomView = right;
    rightContainerView = holder;
    platform::ViewController::setView(page);
}

void VelmoraMainViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    // The order matters little between pane and sidebar, but both read `currentCategoryIndex_`, so
    // it must be set before the page appears.
    setView();
    initRightView();
    initData();
    setDrakTopShadowView();
}

void VelmoraMainViewController::setView() {
    const auto left = leftCustomView.lock();
    const auto scroll = categoryScrollView.lock();
    const auto table = categoryTableView.lock();
    const auto home = homeBtn.lock();
    const auto homeBackdrop = homeBgView.lock();
    // All or nothing: before loadView has filled the fields, no view is styled at all.
    if (!left || !scroll || !table || !home || !homeBackdrop) return;
    const auto gradient = UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual");
    left->setWantsLayer(true);
    left->setLayer(UIUtil::getLayer(scroll->frame(), gradient));
    table->setWantsLayer(true);
    // Table, scroll view and clip view are all made clear, because one opaque background among
    // them would cover the gradient.
    table->backgroundColor = platform::Color::clear();
    scroll->setWantsLayer(true);
    scroll->drawsBackground = false;
    scroll->backgroundColor = platform::Color::clear();
    scroll->contentView()->setWantsLayer(true);
    scroll->contentView()->layer()->setBackgroundColor(platform::Color::clear());
    scroll->setLayer(UIUtil::getLayer(scroll->frame(), gradient));
    UIUtil::setBtnAttribute(*home, AlternateStyling::displayText("home"), UIInfo::nsMyUI("main_home_btn_font"));
    home->setWantsLayer(true);
    if (const auto layer = home->layer()) {
        layer->setBackgroundColor(UIInfo::nsColor("main_home_btn_color"));
        layer->setMasksToBounds(true);
        layer->setCornerRadius(12.0);
        layer->setBorderWidth(1.0);
        layer->setBorderColor(UIInfo::nsColor("main_home_btn_board_color"));
    }
    homeBackdrop->setWantsLayer(true);
    if (const auto layer = homeBackdrop->layer()) {
        layer->setMasksToBounds(true);
        layer->setCornerRadius(16.0);
        layer->setBackgroundColor(UIInfo::nsColor("dark_status_shadow_top_color"));
    }
}

void VelmoraMainViewController::setDrakTopShadowView() {
    const auto page = view();
    const auto size = page->frame().size;
    AlternateStyling::showShadowStrip(*page, darkTopShadowView, {0, size.height - 8, size.width, 8}, {0, 6});
    // This strip is placed in the right pane's own coordinates, so x = 0 is the border with the
    // sidebar. The page's height serves for it because loadView makes both equally tall.
    if (const auto right = rightCustomView.lock())
        AlternateStyling::showShadowStrip(*right, rightShadowView, {0, 0, 8, size.height}, {-8, 0});
}

void VelmoraMainViewController::reloadCategoryDD() {
    const auto table = categoryTableView.lock();
    if (!table) return;
    // Created once and kept; later calls only pass it the current modules, so the click handler
    // and the table's links are set a single time.
    if (!categoryDD) {
        categoryDD = std::make_shared<VelmoraCategoryTableDD>(std::vector<ModuleInfoPtr>{}, cellIdentifier,
                                                              sharedAs<VelmoraMainViewController>());
        // This page owns categoryDD, which owns the handler, so a strong capture would keep both
        // alive for good.
        std::weak_ptr<VelmoraMainViewController> weak = sharedAs<VelmoraMainViewController>();
        categoryDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->selectRow(row);
        };
        table->setDelegate(categoryDD);
        table->setDataSource(categoryDD);
    }
    // The rows must be in place before the table reloads, and the selection comes last so that it
    // applies to the new rows. The false replaces the old selection instead of adding to it.
    categoryDD->reloadCategory(modelInfo);
    table->reloadData();
    table->selectRowIndexes({currentCategoryIndex_}, false);
}

void VelmoraMainViewController::initRightView() {
    const auto container = containerIn(*this);
    if (!container) return;
    // If a feature screen was showing, say tab 5 with module 1 current, this returns to tab 1, the
    // module's own page.
    container->transtionViewController(container->selectedTabViewItemIndex(), currentCategoryIndex_,
                                       platform::transitionNone);
}

void VelmoraMainViewController::selectRow(int row) {
    // A row the sidebar does not list would slide to a feature screen as though it were a module page.
    if (row < 0 || static_cast<std::size_t>(row) >= modelInfo.size()) return;
    // Recorded before the container is looked up, so that without one the choice still counts at
    // the next appearance.
    currentCategoryIndex_ = row;
    const auto container = containerIn(*this);
    if (!container) return;
    // The shown tab may be a feature screen, numbered 3 or higher. From tab 5 a click on row 1
    // slides down, from tab 0 a click on row 2 slides up, and a click on the shown module's row
    // only selects it again.
    const int shown = container->selectedTabViewItemIndex();
    container->transtionViewController(shown, row,
                                       shown < row ? platform::transitionSlideUp : platform::transitionSlideDown);
}

// The current module is left as it is; only a button on the home page or a sidebar click changes
// it. Under any other parent the click has no effect.
void VelmoraMainViewController::homeAction() {
    if (const auto frame = std::dynamic_pointer_cast<VelmoraBottomTabViewController>(parent()))
        frame->slideTo(VelmoraBottomTabViewController::homePage, platform::transitionSlideRight);
}

// initRightView is left out on purpose of behaviour: it would replace an open feature screen with
// its module's page.
void VelmoraMainViewController::restyle() {
    setView();
    initData();
    setDrakTopShadowView();
}

// The shadow strips carry no text, so only the home button's title and the sidebar rows are
// renewed.
void VelmoraMainViewController::SwitchLanguage() {
    setView();
    initData();
}

}  // namespace sweepora
