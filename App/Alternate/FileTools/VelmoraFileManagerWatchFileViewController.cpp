/*
 * Shows one item in a viewer tab, with a preview on the left and its details and the history of
 * viewed items on the right. The item is whatever the shared currentPath() holds; a drop or a
 * history click writes it first, then calls showCurrent for the tables and setConectView for the
 * preview, and each showing of the tab runs the same two calls. Details arrive later through
 * fill(), which writes into data sources that the reload methods must have created before. Leaving
 * the tab cancels the fill and discards the preview, so both start afresh at the next showing.
 */
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"

#include <algorithm>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

// The right column spans 470 to 890. The left pane starts at 20 and is 470 - 40 = 430 wide, so it
// ends at 450 and leaves a gap of 20.
constexpr double rightX = 470, rightWidth = 420;
const std::string landingIdentifier = "VelmoraFileManagerOverViewController";

}  // namespace

std::vector<platform::URL>& VelmoraFileManagerWatchFileViewController::historyURL() {
    // One list serves all instances of the tab and lasts until the program ends, so the landing
    // screen can add to it before any viewer exists.
    static std::vector<platform::URL> viewed;
    return viewed;
}

void VelmoraFileManagerWatchFileViewController::addToHistory(const platform::URL& url) {
    auto& viewed = historyURL();
    // An item already listed keeps its first position: adding A, B and then A again leaves A, B.
    if (std::find(viewed.begin(), viewed.end(), url) == viewed.end()) viewed.push_back(url);
}

void VelmoraFileManagerWatchFileViewController::loadView() {
    const auto size = VelmoraLayout::containerSize;
    auto page = std::make_shared<DropPageView>(platform::Rect{{0, 0}, size});
    backBtnBg = platform::View::make({20, size.height - 52, 120, 34});
    backBtn = platform::Button::make(backBtnBg->frame());
    // The plate goes in first, so the button, which has the same frame, lies in front of it. The
    // flexible bottom margin keeps both at the top edge when the window grows.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{backBtnBg, backBtn}) {
        view->autoresizingMask = platform::viewMinYMargin;
        page->addSubview(view);
    }
    leftCustomContentView = platform::View::make({20, 20, rightX - 40, size.height - 90});
    dropView = std::make_shared<DestinationView>(leftCustomContentView->frame());
    page->area = dropView;
    nameLabel = hidestyle::caption({rightX, size.height - 50, rightWidth, 28});
    baseTableView = platform::TableView::make();
    // The three tables are stacked with gaps of 10: history from 20 to 170, additional from 180 to
    // 380, base from 390 to 566. A change to one height has to be carried into its neighbours.
    auto baseScroll = FileManagerInfoTables::scrolled({rightX, 390, rightWidth, 176}, baseTableView);
    additionalTableView = platform::TableView::make();
    auto additionalScroll = FileManagerInfoTables::scrolled({rightX, 180, rightWidth, 200}, additionalTableView);
    historyTableView = platform::TableView::make();
    auto historyScroll = FileManagerInfoTables::scrolled({rightX, 20, rightWidth, 150}, historyTableView);
    // A larger window gives the preview the room; the information keeps its width at the right, the
    // additional table between the base above it and the history below it taking the height.
    leftCustomContentView->autoresizingMask = dropView->autoresizingMask =
        platform::viewWidthSizable | platform::viewHeightSizable;
    nameLabel->autoresizingMask = platform::viewMinXMargin | platform::viewMinYMargin;
    baseScroll->autoresizingMask = platform::viewMinXMargin | platform::viewMinYMargin;
    additionalScroll->autoresizingMask = platform::viewMinXMargin | platform::viewHeightSizable;
    historyScroll->autoresizingMask = platform::viewMinXMargin;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftCustomContentView, dropView, nameLabel, baseScroll, additionalScroll, historyScroll})
        page->addSubview(view);
    dropView->canChooseFile = true;
    dropView->canOpenPanel = false;
    std::weak_ptr<VelmoraFileManagerWatchFileViewController> weak = sharedAs<VelmoraFileManagerWatchFileViewController>();
    dropView->delegate = std::make_shared<WeakDestinationDelegate<VelmoraFileManagerWatchFileViewController>>(
        sharedAs<VelmoraFileManagerWatchFileViewController>());
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraFileManagerWatchFileViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    dropView->setup();
    setView();
    showCurrent();
    // viewWillDisappear drops the preview, so it has to be rebuilt at each showing, even for the
    // same item. With no current item a preview view is still made, from an empty path, while
    // fill() starts nothing.
    setConectView(currentPath().value_or(platform::URL::fileURLWithPath("")));
}

void VelmoraFileManagerWatchFileViewController::viewWillDisappear() {
    VelmoraToolkitSuperViewController::viewWillDisappear();
    // The callback of a fill checks only that the controller is alive, not that the tab is shown,
    // so a running fill has to be stopped here.
    fill_.cancel();
    // The preview lives only while the tab is shown. Leaving runs no Back: this tab is left when the
    // person chooses another page of the window, and a slide from the container's tab to the landing
    // screen would put the file manager back in place of the page chosen.
    if (pView) {
        pView->endPage();
        pView->removeFromSuperview();
        // Clearing the pointer keeps the next setConectView from ending the same page a second
        // time.
        pView.reset();
    }
}

void VelmoraFileManagerWatchFileViewController::setView() {
    // A view has a layer to colour only once it is layer-backed, so setWantsLayer comes before
    // each use of layer().
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    leftCustomContentView->setWantsLayer(true);
    leftCustomContentView->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    UIUtil::setBtnAttribute(*backBtn, AlternateStyling::displayText("Back"),
                            UIInfo::nsMyUI("clean_junkfile_clean_font-1"));
    AlternateStyling::setPlate(*backBtnBg, "clean_junkfile_btnbgbg_gradual-1", 17.0, true);
    const auto& shown = currentPath();
    nameLabel->setStringValue(shown ? shown->lastPathComponent() : "NULL");
    nameLabel->toolTip = shown ? shown->path() : std::string();
    nameLabel->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    UIUtil::setTextAttribute(*nameLabel, UIInfo::nsMyUI("filemanager_watchFile_title_font"), platform::TextAlignment::left);
    for (const auto& table : {baseTableView, additionalTableView, historyTableView}) {
        table->setWantsLayer(true);
        // The table and its scroll view draw no background of their own, so the colour set on the
        // scroll view's layer shows through behind the rows.
        table->backgroundColor = platform::Color::clear();
        if (const auto scroll = table->enclosingScrollView()) {
            scroll->setWantsLayer(true);
            scroll->drawsBackground = false;
            scroll->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
        }
    }
    // The item's information is read, not chosen: only a history row answers a click.
    baseTableView->setEnabled(false);
    additionalTableView->setEnabled(false);
}

// fill() comes last: its callback dereferences baseDD and additionalDD without a check, and it is
// the two reloads before it that create them. They also clear the former item's values, which must
// not happen after new ones have arrived.
void VelmoraFileManagerWatchFileViewController::showCurrent() {
    reloadHistoryTableView();
    reloadBaseTableView();
    reloadAdditionalTableView();
    fill();
}

void VelmoraFileManagerWatchFileViewController::setConectView(const platform::URL& path) {
    // The old page is ended before its view is removed and replaced, so one preview at most is
    // active in the pane.
    if (pView) {
        pView->endPage();
        pView->removeFromSuperview();
    }
    pView = std::make_shared<MyQLPreviewView>(leftCustomContentView->bounds());
    pView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    // Below the pane's other views: the drop area over it still takes the next item.
    leftCustomContentView->addSubview(pView, platform::View::Ordering::below, nullptr);
    pView->setPreviewItem({.previewItemURL = path, .previewItemTitle = path.lastPathComponent()});
}

void VelmoraFileManagerWatchFileViewController::reloadBaseTableView() {
    // The data source is made on the first call and kept; later calls only change its contents.
    if (!baseDD) {
        baseDD = std::make_shared<VelmoraFileManagerBaseInfoTableViewDD>();
        baseTableView->setDelegate(baseDD);
        baseTableView->setDataSource(baseDD);
    }
    // No value of the item shown before stays while the new one is read.
    if (const auto& shown = currentPath()) baseDD->show(*shown, {});
    baseTableView->reloadData();
}

void VelmoraFileManagerWatchFileViewController::reloadAdditionalTableView() {
    if (!additionalDD) {
        additionalDD = std::make_shared<VelmoraFileManagerAdditionalInfoTableViewDD>();
        additionalTableView->setDelegate(additionalDD);
        additionalTableView->setDataSource(additionalDD);
    }
    // With a current item the rows are emptied here and come back through fill(); without one the
    // data source is left as it is.
    if (currentPath()) additionalDD->emptyReloadData();
    additionalTableView->reloadData();
}

void VelmoraFileManagerWatchFileViewController::fill() {
    const auto& shown = currentPath();
    if (!shown) return;
    std::weak_ptr<VelmoraFileManagerWatchFileViewController> weak = sharedAs<VelmoraFileManagerWatchFileViewController>();
    // The callback carries its own copy of the URL, since currentPath() may name another item by
    // the time a part arrives. It can run once the tab is gone, hence the weak reference.
    fill_.show(*shown, [weak, url = *shown](ItemDetailsFill::Part part, const InfoDict& found) {
        const auto self = weak.lock();
        if (!self) return;
        // The base part goes to the base table and any other part to the additional one. The cast
        // gives both arms of the choice below the same type.
        const bool base = part == ItemDetailsFill::Part::base;
        (base ? *self->baseDD : static_cast<FileManagerInfoTableViewDD&>(*self->additionalDD)).show(url, found);
        (base ? self->baseTableView : self->additionalTableView)->reloadData();
    });
}

void VelmoraFileManagerWatchFileViewController::reloadHistoryTableView() {
    if (!historyDD) {
        historyDD = std::make_shared<VelmoraFileManagerHistoryTableViewDD>();
        historyTableView->setDelegate(historyDD);
        historyTableView->setDataSource(historyDD);
        std::weak_ptr<VelmoraFileManagerWatchFileViewController> weak =
            sharedAs<VelmoraFileManagerWatchFileViewController>();
        // The controller owns historyDD, which owns this handler, so a strong capture would keep
        // both alive for good.
        historyDD->clickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->historyChoice(row);
        };
    }
    // The data source receives a copy of the history, so an item added later appears only after
    // another call of this method.
    historyDD->reloadData(historyURL());
    historyTableView->reloadData();
}

void VelmoraFileManagerWatchFileViewController::historyChoice(int row) {
    const auto& viewed = historyURL();
    // A row is an index into the history. With three items, rows 0 to 2 are taken, while 3 or a
    // negative row changes nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= viewed.size()) return;
    currentPath() = viewed[static_cast<std::size_t>(row)];
    showCurrent();
    setConectView(*currentPath());
}

void VelmoraFileManagerWatchFileViewController::processURL(const std::vector<platform::URL>& urls) {
    // An empty list leaves the current item, the history and the preview as they are.
    if (urls.empty()) return;
    // currentPath() and the history are set first because showCurrent takes no argument and reads
    // both.
    currentPath() = urls.front();
    addToHistory(urls.front());
    showCurrent();
    setConectView(urls.front());
}

void VelmoraFileManagerWatchFileViewController::backAction() {
    const auto delegate = windowDelegate();
    const auto& feature = delegate ? delegate->featureInfo() : std::nullopt;
    // The target is named by a key made from the feature title and the landing screen's
    // identifier; without a delegate or feature the title part is empty, the same fallback the
    // landing screen uses when it opens this tab.
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature ? feature->title : "", landingIdentifier));
}

}  // namespace sweepora
