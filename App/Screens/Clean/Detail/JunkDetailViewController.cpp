/*
 * Builds a two-pane page and connects it to the behaviour inherited from `ResultPanes`: categories
 * on the left, items with search, sort and clean on the right. `loadView` makes the views, stores
 * them as the outlets the panes look up, and lets the subclass add its own controls through
 * `addControls`. Each appearance then styles the page with `setView` and fills it with `initData`,
 * so both work on outlets that already exist.
 */
#include "App/Screens/Clean/Detail/JunkDetailViewController.h"

#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

namespace {

// Frames count from the bottom left. The right strips stack to 64 + 356 + 110 = 530, the left ones
// to 470 + 60 = 530, and the right pane is 900 - 320 = 580 wide, so changing one height means
// moving its neighbours.
constexpr platform::Size pageSize{900, 530};
constexpr double leftWidth = 320;

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    return field;
}

template <typename View>
std::shared_ptr<View> make(std::shared_ptr<platform::View> parent, platform::Rect frame) {
    auto view = std::make_shared<View>(frame);
    parent->addSubview(view);
    return view;
}

}  // namespace

void JunkDetailViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    std::weak_ptr<JunkDetailViewController> weak = sharedAs<JunkDetailViewController>();
    // The actions are the panes' and the screen's own, each called on the part that declares it.
    auto act = [weak](auto action) {
        // A strong pointer here would make a cycle: the screen holds its page, and the page's
        // controls would hold the screen.
        return [weak, action](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
    };

    // Left: the categories.
    auto leftTop = make<platform::View>(page, {0, 470, leftWidth, 60});
    auto leftBox = CheckBtn::box({16, 20, 18, 18});
    leftTop->addSubview(leftBox);
    leftBox->action = act(&JunkDetailViewController::leftCategoryAction);
    auto leftLabel = label({40, 19, 200, 20});
    leftTop->addSubview(leftLabel);
    auto categories = platform::ScrollView::make({0, 0, leftWidth, 470});
    page->addSubview(categories);
    auto table = platform::TableView::make({0, 0, leftWidth, 470});
    table->addTableColumn(platform::TableColumn::make("category", leftWidth));
    table->intercellSpacing = {0, 0};
    // Registers the cells under `categoryCellName()`, the name `makeCategoryTableDD` also gives
    // the table's source; the two must agree.
    registerCategoryCells(*table);
    categories->setDocumentView(table);
    categories->setHasVerticalScroller(true);
    categories->drawsBackground = false;

    // Right: the search, the sort, the items and the clean.
    const double rightWidth = pageSize.width - leftWidth;
    auto rightTop = make<platform::View>(page, {leftWidth, 420, rightWidth, 110});
    auto search = make<platform::SearchField>(rightTop, {330, 72, 150, 24});
    search->action = act(&JunkDetailViewController::searchKeyAction);
    auto sort = platform::PopUpButton::make({486, 72, 84, 24});
    rightTop->addSubview(sort);
    // The keys get tags 1 to 3 and the directions 5 and 6; `chooseSort` tells them apart by
    // whether a tag is above 4. Name and Ascending start marked.
    addSortItems(*sort, {"Name", "Size", "Date"});
    sort->action = act(&JunkDetailViewController::sortByAction);
    auto rightBox = CheckBtn::box({330, 42, 18, 18});
    rightTop->addSubview(rightBox);
    rightBox->action = act(&JunkDetailViewController::rightDetailAction);
    auto rightLabel = label({354, 41, 200, 20});
    rightTop->addSubview(rightLabel);

    addDetailPane(*page, {leftWidth, 64, rightWidth, 356});

    auto rightBottom = make<platform::View>(page, {leftWidth, 0, rightWidth, 64});
    auto size = label({140, 20, 260, 22});
    rightBottom->addSubview(size);

    // A taller page (a toolkit window's top bar put away, or a larger window) stretches the lists and
    // keeps the headings at the top; a wider one widens the items, the search, the sort and the clean
    // keeping to its right.
    leftTop->autoresizingMask = platform::viewMinYMargin;
    rightTop->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
    rightBottom->autoresizingMask = platform::viewWidthSizable;
    categories->autoresizingMask = platform::viewHeightSizable;
    // `addDetailPane` is virtual, and an override may leave `detailScrollView` empty; such a pane
    // sets its own resizing.
    if (const auto details = detailScrollView.lock())
        details->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    // On a page 1000 wide the right strips grow from 580 to 680, and the search moves from x 330
    // to 430.
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{search, sort, rightBox, rightLabel, size})
        view->autoresizingMask = platform::viewMinXMargin;

    categoryTableView = table;
    categoryScrollView = categories;
    leftTopCustomView = leftTop;
    rightTopCustomView = rightTop;
    rightBottomCustomView = rightBottom;
    leftCategoryBtn = leftBox;
    leftCategorySelectTextField = leftLabel;
    rightDetailBtn = rightBox;
    rightDetailSelectTextField = rightLabel;
    cleanSizeTextField = size;
    searchField = search;
    sortBtn = sort;
    // The outlets above are set first because a subclass may look them up in this call. `backBtn`
    // is set by the call itself, so its action can be attached only afterwards.
    addControls(*rightTop, *rightBottom);
    auto clean = make<platform::Button>(rightBottom, {420, 12, 140, 38});
    clean->autoresizingMask = platform::viewMinXMargin;
    clean->setBordered(false);
    clean->action = act(&JunkDetailViewController::cleanAction);
    cleanBtn = clean;
    if (const auto back = backBtn.lock()) back->action = act(&JunkDetailViewController::backAction);
    // Qualified because this class's own `setView()`, which takes no argument, hides the one that
    // takes the page.
    platform::ViewController::setView(page);
}

void JunkDetailViewController::addDetailPane(platform::View& page, platform::Rect frame) {
    addDetailOutline(page, frame, 20);
}

// Runs at each showing. `initData` reloads the lists every time but starts observing scan results
// only once.
void JunkDetailViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    setWindowDelegate(hostingWindow());
    setView();
    initData();
}

// Does nothing when the parent is not a `CleanBottomTabViewController`.
void JunkDetailViewController::backAction() {
    if (const auto tabs = std::dynamic_pointer_cast<CleanBottomTabViewController>(parent()))
        tabs->show(statusEnum::scan, platform::transitionSlideRight);
}

}  // namespace sweepora
