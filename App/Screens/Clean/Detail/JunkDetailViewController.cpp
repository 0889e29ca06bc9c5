#include "App/Screens/Clean/Detail/JunkDetailViewController.h"

#include <cctype>

#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 530};
constexpr double leftWidth = 320;
const std::string categoryCell = "DetailCategoryCellView";

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    return field;
}

void applyRule(const std::vector<int64_t>& states, platform::Button& box, platform::TextField& text) {
    const auto rule = SelectAllRule::over(states);
    box.setState(rule.boxState);
    text.setStringValue(rule.labelText());
}

template <typename View>
std::shared_ptr<View> make(std::shared_ptr<platform::View> parent, platform::Rect frame) {
    auto view = std::make_shared<View>(frame);
    parent->addSubview(view);
    return view;
}

}  // namespace

CleanSession& JunkDetailViewController::session() {
    if (!session_) {
        std::weak_ptr<JunkDetailViewController> weak = sharedAs<JunkDetailViewController>();
        CleanSession::Display display;
        display.confirm = [weak] {
            const auto self = weak.lock();
            return self && self->confirmClean();
        };
        display.busyChanged = [weak](bool busy) {
            if (const auto self = weak.lock()) self->setBusy(busy);
        };
        display.progressChanged = [weak](double value) {
            const auto self = weak.lock();
            if (const auto bar = self ? self->progressBar() : nullptr) bar->setDoubleValue(value);
        };
        display.finished = [weak](int64_t cleaned) {
            if (const auto self = weak.lock()) self->cleanFinished(cleaned);
        };
        session_ = CleanSession::make(
            [weak] {
                const auto self = weak.lock();
                return self ? self->hostingWindow() : nullptr;
            },
            std::move(display), cleanStarter(), cleanRebuild());
    }
    return *session_;
}

void JunkDetailViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    std::weak_ptr<JunkDetailViewController> weak = sharedAs<JunkDetailViewController>();
    auto act = [weak](void (JunkDetailViewController::*action)()) {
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
    DetailCategoryCellView::registerIn(*table, categoryCell);
    categories->setDocumentView(table);
    categories->setHasVerticalScroller(true);
    categories->drawsBackground = false;

    // Right: the search, the sort, the items and the clean.
    const double rightWidth = pageSize.width - leftWidth;
    auto rightTop = make<platform::View>(page, {leftWidth, 420, rightWidth, 110});
    auto search = make<platform::SearchField>(rightTop, {330, 72, 150, 24});
    search->sendsWholeSearchString = true;
    search->action = act(&JunkDetailViewController::searchKeyAction);
    auto sort = platform::PopUpButton::make({486, 72, 84, 24});
    rightTop->addSubview(sort);
    for (const auto& [title, tag] : std::vector<std::pair<std::string, int>>{
             {"Name", 1}, {"Size", 2}, {"Date", 3}, {"Ascending", 5}, {"Descending", 6}}) {
        sort->addItem(title);
        sort->item(sort->numberOfItems() - 1)->tag = tag;
    }
    sort->item(0)->state = platform::stateOn;
    sort->item(3)->state = platform::stateOn;
    sort->action = act(&JunkDetailViewController::sortByAction);
    auto rightBox = CheckBtn::box({330, 42, 18, 18});
    rightTop->addSubview(rightBox);
    rightBox->action = act(&JunkDetailViewController::rightDetailAction);
    auto rightLabel = label({354, 41, 200, 20});
    rightTop->addSubview(rightLabel);

    auto details = platform::ScrollView::make({leftWidth, 64, rightWidth, 356});
    page->addSubview(details);
    auto outline = std::make_shared<OutlineView>(platform::Rect{0, 0, rightWidth, 356});
    outline->addTableColumn(platform::TableColumn::make("detail", rightWidth - 20));
    outline->intercellSpacing = {0, 0};
    outline->indentationPerLevel = 20;
    DetailDetailCellView::registerIn(*outline, detailCellName());
    details->setDocumentView(outline);
    details->setHasVerticalScroller(true);

    auto rightBottom = make<platform::View>(page, {leftWidth, 0, rightWidth, 64});
    auto size = label({140, 20, 260, 22});
    rightBottom->addSubview(size);

    categoryTableView = table;
    categoryScrollView = categories;
    detailOutlineView = outline;
    detailScrollView = details;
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
    addControls(*rightTop, *rightBottom);
    auto clean = make<platform::Button>(rightBottom, {420, 12, 140, 38});
    clean->setBordered(false);
    clean->action = act(&JunkDetailViewController::cleanAction);
    cleanBtn = clean;
    if (const auto back = backBtn.lock()) back->action = act(&JunkDetailViewController::backAction);
    platform::ViewController::setView(page);
}

void JunkDetailViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    setView();
    initData();
}

std::vector<CategoryInfo> JunkDetailViewController::windowCategories() const {
    const auto window = hostingWindow();
    return window && window->featureInfo() ? window->featureInfo()->categoryInfo : std::vector<CategoryInfo>{};
}

const CategoryInfo* JunkDetailViewController::currentCategory() const {
    if (!categoryTableDD || currentCategoryIndex_ < 0) return nullptr;
    const auto& shown = categoryTableDD->filterCategories;
    return static_cast<std::size_t>(currentCategoryIndex_) < shown.size() ? &shown[static_cast<std::size_t>(currentCategoryIndex_)]
                                                                          : nullptr;
}

void JunkDetailViewController::initData() {
    setWindowDelegate(hostingWindow());
    reloadCategoryTableView();
    reloadDetailOutlineView();
    selectCurrentRow();
    refreshLeftBox();
    refreshRightBox();
}

void JunkDetailViewController::reloadCategoryTableView() {
    const auto table = categoryTableView.lock();
    if (!table) return;
    if (!categoryTableDD) {
        std::weak_ptr<JunkDetailViewController> weak = sharedAs<JunkDetailViewController>();
        categoryTableDD = makeCategoryTableDD(windowCategories());
        categoryTableDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->categoryChosen(row);
        };
        categoryTableDD->checkClickEvent = [weak](CheckBtn& box, int row) {
            if (const auto self = weak.lock()) self->leftCategoryClickAction(box, row);
        };
        table->setDelegate(categoryTableDD);
        table->setDataSource(categoryTableDD);
    }
    const int remembered = currentCategoryIndex_;
    categoryTableDD->ticksEnabled = !session().isBusy();
    categoryTableDD->reloadCategory(windowCategories());
    table->reloadData();
    const int shown = static_cast<int>(categoryTableDD->filterCategories.size());
    if (!reselectsAfterReload() || remembered < 0 || remembered >= shown) return;
    categoryTableDD->shouldSelectRow(*table, remembered);
    table->selectRowIndexes({remembered}, false);
}

void JunkDetailViewController::refreshLists() {
    reloadCategoryTableView();
    if (reselectsAfterReload()) return;
    reloadDetailOutlineView();
    selectCurrentRow();
}

void JunkDetailViewController::selectCurrentRow() {
    const auto table = categoryTableView.lock();
    if (table && currentCategory()) table->selectRowIndexes({currentCategoryIndex_}, false);
}

void JunkDetailViewController::categoryChosen(int row) {
    currentCategoryIndex_ = row;
    reloadDetailOutlineView();
    refreshRightBox();
    categoryShown();
}

std::shared_ptr<DetailCategoryDD> JunkDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<DetailCategoryDD>(
        std::move(categories), categoryCell, std::weak_ptr<JunkDetailViewController>(sharedAs<JunkDetailViewController>()));
}

std::shared_ptr<DetailDetailDD> JunkDetailViewController::makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<DetailDetailDD>(details, detailCellName());
}

void JunkDetailViewController::reloadDetailOutlineView() {
    const auto* category = currentCategory();
    if (!category) {
        reloadDetailOutlineViewFromDetail({});
        return;
    }
    const auto outline = detailOutlineView.lock();
    if (!outline) return;
    if (!detailOutlineDD) {
        std::weak_ptr<JunkDetailViewController> weak = sharedAs<JunkDetailViewController>();
        detailOutlineDD = makeDetailOutlineDD(category->details);
        detailOutlineDD->checkClickEvent = [weak](CheckBtn& box, DetailInfo& node, DetailInfo* parent) {
            if (const auto self = weak.lock()) self->rightDetailClickAction(box, node, parent);
        };
        outline->setDelegate(detailOutlineDD);
        outline->setDataSource(detailOutlineDD);
    }
    detailOutlineDD->ticksEnabled = !session().isBusy();
    detailOutlineDD->reloadDetails(category->details);
    outline->reloadData();
}

void JunkDetailViewController::reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details) {
    if (detailOutlineDD) detailOutlineDD->reloadDetails(details);
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void JunkDetailViewController::refreshLeftBox() {
    const auto box = leftCategoryBtn.lock();
    const auto text = leftCategorySelectTextField.lock();
    if (!box || !text) return;
    applyRule(CleanSelection::categoryStates(windowCategories()), *box, *text);
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void JunkDetailViewController::refreshRightBox() {
    const auto box = rightDetailBtn.lock();
    const auto text = rightDetailSelectTextField.lock();
    if (!box || !text) return;
    const auto* shown = currentCategory();
    const auto categories = windowCategories();
    // The hidden items count too: the category of the full list, found by its finder.
    const bool known = shown && shown->finder >= 0 && static_cast<std::size_t>(shown->finder) < categories.size();
    applyRule(known ? CleanSelection::itemStates(categories[static_cast<std::size_t>(shown->finder)]) : std::vector<int64_t>{},
              *box, *text);
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void JunkDetailViewController::leftCategoryClickAction(CheckBtn& box, int row) {
    const auto window = hostingWindow();
    if (!window || session().isBusy() || !categoryTableDD) return;
    const auto& shown = categoryTableDD->filterCategories;
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) return;
    box.setState(CleanSelection::normalised(box.state()));
    currentCategoryIndex_ = row;
    CleanSelection::tickCategory(*window, shown[static_cast<std::size_t>(row)].finder, box.state());
    refreshLeftBox();
    refreshLists();
    refreshRightBox();
    selectionChanged();
}

void JunkDetailViewController::rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent) {
    const auto window = hostingWindow();
    const auto* category = currentCategory();
    if (!window || !category || session().isBusy()) return;
    box.setState(CleanSelection::normalised(box.state()));
    CleanSelection::tickRow(*window, category->finder, node, parent, box.state());
    refreshRightBox();
    refreshLeftBox();
    refreshLists();
    selectionChanged();
}

void JunkDetailViewController::leftCategoryAction() {
    const auto window = hostingWindow();
    const auto box = leftCategoryBtn.lock();
    if (!window || !box || session().isBusy()) return;
    box->setState(CleanSelection::normalised(box->state()));
    for (const auto& category : windowCategories()) CleanSelection::tickCategory(*window, category.finder, box->state());
    refreshLists();
    refreshLeftBox();
    refreshRightBox();
    selectionChanged();
}

void JunkDetailViewController::rightDetailAction() {
    const auto window = hostingWindow();
    const auto box = rightDetailBtn.lock();
    const auto* category = currentCategory();
    if (!window || !box || session().isBusy()) return;
    box->setState(CleanSelection::normalised(box->state()));
    if (category && detailOutlineDD && !detailOutlineDD->keyword.empty()) {
        // During a search only the items the outline shows.
        const auto shownItems = detailOutlineDD->filterDetails_;
        for (const auto& item : shownItems) CleanSelection::tickRow(*window, category->finder, *item, nullptr, box->state());
    } else if (category) {
        CleanSelection::tickAllItems(*window, category->finder, box->state());
    }
    refreshLists();
    refreshLeftBox();
    refreshRightBox();
    selectionChanged();
}

void JunkDetailViewController::searchKeyAction() {
    const auto search = searchField.lock();
    if (!search || !categoryTableDD) return;
    const std::string keyword = search->stringValue();
    searched(keyword);
    categoryTableDD->filterCategory(keyword);
    if (detailOutlineDD) detailOutlineDD->filterDetails(keyword);
    currentCategoryIndex_ = categoryTableDD->filterCategories.empty() ? indexWithoutMatch() : 0;
    refreshLists();
    reloadDetailOutlineView();
    refreshRightBox();
    categoryShown();
}

void JunkDetailViewController::sortByAction() {
    const auto sort = sortBtn.lock();
    const auto chosen = sort ? sort->selectedItem() : nullptr;
    if (!chosen || !detailOutlineDD) return;
    auto keyOf = [&](const platform::MenuItem& item) {
        const auto found = popUpItemName.find(item.title);
        std::string key = found == popUpItemName.end() ? item.title : found->second;
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    // Tags up to 4 are sort keys, above 4 directions; the list keeps the other half of the choice.
    if (chosen->tag > 4)
        detailOutlineDD->sortData(keyOf(*chosen), detailOutlineDD->sortBy);
    else
        detailOutlineDD->sortData(detailOutlineDD->sortDirection, keyOf(*chosen));
    for (std::size_t i = 0; i < sort->numberOfItems(); ++i) {
        const auto item = sort->item(i);
        const auto key = keyOf(*item);
        item->state = key == detailOutlineDD->sortBy || key == detailOutlineDD->sortDirection ? platform::stateOn
                                                                                               : platform::stateOff;
    }
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void JunkDetailViewController::cleanAction() { session().clean(); }

void JunkDetailViewController::setBusy(bool busy) {
    if (const auto clean = cleanBtn.lock()) clean->setEnabled(!busy);
    for (const auto& box : {leftCategoryBtn.lock(), rightDetailBtn.lock()})
        if (box) box->setEnabled(!busy);
    if (const auto bar = progressBar()) {
        bar->setHidden(!busy);
        if (busy) bar->setDoubleValue(0);
    }
    reloadCategoryTableView();
    reloadDetailOutlineView();
}

void JunkDetailViewController::cleanFinished(int64_t cleaned) {
    showCleaned(cleaned);
    refreshLeftBox();
    if (categoryTableDD) categoryTableDD->reloadCategory(windowCategories());
    const int shown = categoryTableDD ? static_cast<int>(categoryTableDD->filterCategories.size()) : 0;
    if (shown > 0) {
        if (currentCategoryIndex_ < 0 || currentCategoryIndex_ >= shown) currentCategoryIndex_ = 0;
        refreshLists();
        reloadDetailOutlineView();
        refreshRightBox();
    } else {
        if (const auto table = categoryTableView.lock()) table->reloadData();
        currentCategoryIndex_ = -1;
        reloadDetailOutlineViewFromDetail({});
        if (detailOutlineDD) detailOutlineDD->filterDetails("");
        refreshRightBox();
    }
}

void JunkDetailViewController::backAction() {
    if (const auto tabs = std::dynamic_pointer_cast<CleanBottomTabViewController>(parent()))
        tabs->show(statusEnum::scan, platform::transitionSlideRight);
}

}  // namespace sweepora
