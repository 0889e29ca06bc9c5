#include "App/Screens/Clean/Detail/ResultPanes.h"

#include <algorithm>
#include <cctype>

#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Flow/CleanTexts.h"
#include "App/Screens/Clean/Flow/ScanFlow.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/Scan/Service.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/EmptyListNotice.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

void applyRule(const std::vector<int64_t>& states, platform::Button& box, platform::TextField& text) {
    const auto rule = SelectAllRule::over(states);
    box.setState(rule.boxState);
    text.setStringValue(rule.labelText());
}

}  // namespace

void ResultPanes::addSortItems(platform::PopUpButton& sort, const std::vector<std::string>& keys) {
    int tag = 0;
    for (const auto& key : keys) {
        sort.addItem(key);
        sort.item(sort.numberOfItems() - 1)->tag = ++tag;
    }
    tag = 4;
    for (const auto& direction : {"Ascending", "Descending"}) {
        sort.addItem(direction);
        sort.item(sort.numberOfItems() - 1)->tag = ++tag;
    }
    sort.item(0)->state = platform::stateOn;
    sort.item(keys.size())->state = platform::stateOn;
}

void ResultPanes::addDetailOutline(platform::View& page, platform::Rect frame, double indentation) {
    auto details = platform::ScrollView::make(frame);
    page.addSubview(details);
    auto outline = std::make_shared<OutlineView>(platform::Rect{{0, 0}, frame.size});
    outline->addTableColumn(platform::TableColumn::make("detail", frame.size.width - 20));
    outline->intercellSpacing = {0, 0};
    outline->indentationPerLevel = indentation;
    registerDetailCells(*outline);
    details->setDocumentView(outline);
    details->setHasVerticalScroller(true);
    detailOutlineView = outline;
    detailScrollView = details;
}

CleanSession& ResultPanes::session() {
    if (!session_) {
        std::weak_ptr<ResultPanes> weak = panesSelf();
        CleanSession::Display display;
        display.confirm = [weak](std::vector<RemovalFailure>& kept) {
            const auto self = weak.lock();
            const auto window = self ? self->resultWindow() : nullptr;
            if (!window) return self && self->confirmClean({});
            // The ticks shown are what the clean removes, before the user is asked.
            auto settled = self->rules_.settle(*window);
            self->ticked();
            if (!self->confirmClean(settled)) {
                // Nothing starts (a skin may start nothing with nothing ticked): what a tick lost
                // because it changed since the scan is still said.
                if (!settled.changed.empty() && self->nothingTicked())
                    UIUtil::dialogAlert(CleanTexts::notRemovedTitle(), CleanTexts::keptChangedText(settled.changed));
                return false;
            }
            kept = std::move(settled.changed);
            return true;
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
        // The helper's installation is asked for first: the password dialog polkit shows for it
        // names only a program to run as root, so, unasked, a clean would raise a password prompt
        // that says neither what it installs nor why. What a clean could not remove is said with
        // its reason, never folded into the cleaned figure: left unsaid, a failed removal would pass
        // for done.
        display.allowHelper = [](const HelperItems& items) {
            return XPCUtil::main()->helperIsReady() ||
                   UIUtil::dialogOKCancel(CleanTexts::helperTitle(), CleanTexts::helperQuestion(items));
        };
        display.notRemoved = [](const std::vector<RemovalFailure>& failures) {
            UIUtil::dialogAlert(CleanTexts::notRemovedTitle(), CleanTexts::notRemovedText(failures));
        };
        session_ = CleanSession::make(
            [weak] {
                const auto self = weak.lock();
                return self ? self->resultWindow() : nullptr;
            },
            std::move(display), cleanStarter(), cleanRebuild(), rules_.removed);
    }
    return *session_;
}

bool ResultPanes::nothingTicked() const {
    const auto states = CleanSelection::categoryStates(windowCategories());
    return std::ranges::all_of(states, [](int64_t state) { return state == 0; });
}

std::vector<CategoryInfo> ResultPanes::windowCategories() const {
    const auto window = resultWindow();
    return window && window->featureInfo() ? window->featureInfo()->categoryInfo : std::vector<CategoryInfo>{};
}

const CategoryInfo* ResultPanes::currentCategory() const {
    if (!categoryTableDD || currentCategoryIndex_ < 0) return nullptr;
    const auto& shown = categoryTableDD->filterCategories;
    return static_cast<std::size_t>(currentCategoryIndex_) < shown.size()
               ? &shown[static_cast<std::size_t>(currentCategoryIndex_)]
               : nullptr;
}

void ResultPanes::initData() {
    if (!resultsObservation_) observeResults();
    reloadCategoryTableView();
    reloadDetailOutlineView();
    selectCurrentRow();
    refreshLeftBox();
    refreshRightBox();
}

void ResultPanes::observeResults() {
    std::weak_ptr<ResultPanes> weak = panesSelf();
    resultsObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        ScanFlow::resultsInNotification, nullptr, [weak](const platform::Notification& note) {
            const auto self = weak.lock();
            const auto window = self ? self->resultWindow() : nullptr;
            if (!window || !window->featureInfo() || note.object != &*window->featureInfo()) return;
            // One not shown reads them as it is shown again.
            const auto table = self->categoryTableView.lock();
            if (!table || !table->window()) return;
            self->initData();
            self->selectionChanged();
        });
}

void ResultPanes::reloadCategoryTableView() {
    const auto table = categoryTableView.lock();
    if (!table) return;
    if (!categoryTableDD) {
        std::weak_ptr<ResultPanes> weak = panesSelf();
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
    categoryTableDD->ticksEnabled = !session().isBusy() && !categoriesLocked();
    categoryTableDD->reloadCategory(windowCategories());
    table->reloadData();
    const int shown = static_cast<int>(categoryTableDD->filterCategories.size());
    if (!reselectsAfterReload() || shown == 0) return;
    // A list filled again (a re-scan after a clean emptied it, or one that lost the row chosen)
    // shows its first row's items, never an empty pane beside its rows.
    const int row = remembered >= 0 && remembered < shown ? remembered : 0;
    categoryTableDD->shouldSelectRow(*table, row);
    table->selectRowIndexes({row}, false);
}

void ResultPanes::refreshLists() {
    reloadCategoryTableView();
    if (reselectsAfterReload()) return;
    reloadDetailOutlineView();
    selectCurrentRow();
}

void ResultPanes::selectCurrentRow() {
    const auto table = categoryTableView.lock();
    if (table && currentCategory()) table->selectRowIndexes({currentCategoryIndex_}, false);
}

void ResultPanes::categoryChosen(int row) {
    currentCategoryIndex_ = row;
    reloadDetailOutlineView();
    refreshRightBox();
    categoryShown();
}

void ResultPanes::registerCategoryCells(platform::TableView& table) const {
    DetailCategoryCellView::registerIn(table, categoryCellName());
}

std::shared_ptr<DetailCategoryDD> ResultPanes::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<DetailCategoryDD>(std::move(categories), categoryCellName(),
                                              std::weak_ptr<DetailCategoryDDProtocol>(panesSelf()));
}

void ResultPanes::registerDetailCells(platform::OutlineView& outline) const {
    DetailDetailCellView::registerIn(outline, detailCellName());
}

std::shared_ptr<DetailDetailDD> ResultPanes::makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<DetailDetailDD>(details, detailCellName());
}

void ResultPanes::reloadDetailOutlineView() {
    const auto* category = currentCategory();
    sayWhenEmpty();
    if (!category) {
        // Rows kept from the category shown before would list what the categories no longer show (a
        // search matched none of it), and their boxes would change nothing.
        reloadDetailOutlineViewFromDetail({});
        return;
    }
    const auto outline = detailOutlineView.lock();
    if (!outline) return;
    if (!detailOutlineDD) {
        std::weak_ptr<ResultPanes> weak = panesSelf();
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

void ResultPanes::reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details) {
    if (detailOutlineDD) detailOutlineDD->reloadDetails(details);
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void ResultPanes::sayWhenEmpty() {
    const auto list = detailScrollView.lock();
    if (!list) return;
    const auto* category = currentCategory();
    const bool empty = category && category->details.empty() && !searching() && !isUtilityKind(category->type);
    const auto window = resultWindow();
    // Before the feature's first scan its lists are the table's, with nothing looked for yet.
    const bool scanned = window && window->featureInfo() && Service::ScanStatus::contains(window->featureInfo()->finder);
    EmptyListNotice::show(*list, !empty ? std::string() : scanned ? CleanTexts::nothingFound() : CleanTexts::notScannedYet());
}

void ResultPanes::refreshLeftBox() {
    const auto box = leftCategoryBtn.lock();
    const auto text = leftCategorySelectTextField.lock();
    if (!box || !text) return;
    applyRule(CleanSelection::categoryStates(windowCategories()), *box, *text);
    // This label's look came from the window's layout file, which the theme does not hold; rather
    // than the system font beside its themed twin on the right, it takes that twin's look.
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void ResultPanes::refreshRightBox() {
    const auto box = rightDetailBtn.lock();
    const auto text = rightDetailSelectTextField.lock();
    if (!box || !text) return;
    const auto* shown = currentCategory();
    const auto categories = windowCategories();
    // The hidden items count too: the category of the full list, found by its finder.
    const bool known = shown && shown->finder >= 0 && static_cast<std::size_t>(shown->finder) < categories.size();
    applyRule(known ? CleanSelection::itemStates(categories[static_cast<std::size_t>(shown->finder)])
                    : std::vector<int64_t>{},
              *box, *text);
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void ResultPanes::ticked() {
    refreshLeftBox();
    refreshLists();
    refreshRightBox();
    selectionChanged();
}

void ResultPanes::leftCategoryClickAction(CheckBtn& box, int row) {
    const auto window = resultWindow();
    if (!window || session().isBusy() || !categoryTableDD) return;
    const auto& shown = categoryTableDD->filterCategories;
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) return;
    if (categoriesLocked()) {
        box.setState(static_cast<int>(shown[static_cast<std::size_t>(row)].state));
        return;
    }
    box.setState(CleanSelection::normalised(box.state()));
    currentCategoryIndex_ = row;
    const auto said = rules_.tickCategory(*window, shown[static_cast<std::size_t>(row)], box.state());
    ticked();
    say(said);
}

void ResultPanes::rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent) {
    const auto window = resultWindow();
    const auto* category = currentCategory();
    if (!window || !category || session().isBusy()) return;
    box.setState(CleanSelection::normalised(box.state()));
    const auto said = rules_.tickRow(*window, *category, node, parent, box.state());
    ticked();
    say(said);
}

void ResultPanes::say(const ResultRules::Said& said) {
    if (!said.empty())
        UIUtil::dialogAlert(CleanTexts::tickSaidTitle(said.takenBack),
                            CleanTexts::tickSaidText(said.takenBack, said.unticked));
}

void ResultPanes::leftCategoryAction() {
    const auto window = resultWindow();
    const auto box = leftCategoryBtn.lock();
    if (!window || !box || session().isBusy()) return;
    if (rules_.selectAllNeedsCurrent && !currentCategory()) {
        box->setState(0);
        return;
    }
    box->setState(CleanSelection::normalised(box->state()));
    const auto said = rules_.tickEverything(*window, box->state());
    ticked();
    say(said);
}

void ResultPanes::rightDetailAction() {
    const auto window = resultWindow();
    const auto box = rightDetailBtn.lock();
    const auto* category = currentCategory();
    if (!window || !box || session().isBusy()) return;
    box->setState(CleanSelection::normalised(box->state()));
    ResultRules::Said said;
    if (category) {
        // During a search (where the box takes clicks then) only the items shown; otherwise the
        // whole category.
        const auto& categories = window->featureInfo()->categoryInfo;
        const auto finder = static_cast<std::size_t>(category->finder);
        const auto items = !searching() && finder < categories.size() ? categories[finder].details : category->details;
        said = rules_.tickItems(*window, *category, items, box->state());
    }
    ticked();
    say(said);
}

void ResultPanes::searchKeyAction() {
    const auto search = searchField.lock();
    if (!search || !categoryTableDD) return;
    const std::string keyword = search->stringValue();
    categoryTableDD->filterCategory(keyword);
    if (detailOutlineDD) detailOutlineDD->filterDetails(keyword);
    currentCategoryIndex_ = indexAfterSearch();
    refreshLists();
    reloadDetailOutlineView();
    // The right box follows the category now shown (or none): left as it was, it would read the
    // ticks of the category shown before the search.
    refreshRightBox();
    enableBoxes();
    categoryShown();
}

int ResultPanes::indexAfterSearch() const {
    return categoryTableDD->filterCategories.empty() ? indexWithoutMatch() : 0;
}

void ResultPanes::enableBoxes() {
    const bool busy = session().isBusy();
    if (const auto box = rightDetailBtn.lock()) box->setEnabled(!busy && !rightBoxLocked());
    if (const auto box = leftCategoryBtn.lock()) box->setEnabled(!busy && !categoriesLocked());
}

void ResultPanes::sortByAction() {
    const auto sort = sortBtn.lock();
    if (!sort || !detailOutlineDD) return;
    chooseSort(*sort, *detailOutlineDD, sortTitles());
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void ResultPanes::chooseSort(platform::PopUpButton& sort, DetailDetailDD& list,
                             const std::map<std::string, std::string>& titles) {
    const auto chosen = sort.selectedItem();
    if (!chosen) return;
    // An item's key is its untranslated title: the shown one, translated, names no key the list
    // knows, and the sort would do nothing in any language but English.
    auto keyOf = [&](const platform::MenuItem& item) {
        const auto found = titles.find(item.title);
        std::string key = found == titles.end() ? item.title : found->second;
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    // Tags up to 4 are sort keys, above 4 directions; the list keeps the other half of the choice,
    // so a choice always sorts: with nothing on in the other group the marks would name an order the
    // rows do not have.
    if (chosen->tag > 4)
        list.sortData(keyOf(*chosen), list.sortBy);
    else
        list.sortData(list.sortDirection, keyOf(*chosen));
    for (std::size_t i = 0; i < sort.numberOfItems(); ++i) {
        const auto item = sort.item(i);
        const auto key = keyOf(*item);
        item->state = key == list.sortBy || key == list.sortDirection ? platform::stateOn : platform::stateOff;
    }
}

void ResultPanes::cleanAction() { session().clean(); }

bool ResultPanes::confirmClean(const ResultRules::Settled& settled) {
    return UIUtil::dialogOKCancel(CleanTexts::confirmTitle(),
                                  CleanTexts::confirmQuestion(settled.keptCopies, settled.changedCopies));
}

void ResultPanes::setBusy(bool busy) {
    if (const auto clean = cleanBtn.lock()) clean->setEnabled(!busy);
    enableBoxes();
    if (const auto bar = progressBar()) {
        bar->setHidden(!busy);
        if (busy) bar->setDoubleValue(0);
    }
    reloadCategoryTableView();
    reloadDetailOutlineView();
}

void ResultPanes::cleanFinished(int64_t cleaned) {
    showCleaned(cleaned);
    // Both boxes follow the clean, with their labels in the user's language: a box left as it was
    // would still count what the clean removed.
    refreshLeftBox();
    if (categoryTableDD) categoryTableDD->reloadCategory(windowCategories());
    const int shown = categoryTableDD ? static_cast<int>(categoryTableDD->filterCategories.size()) : 0;
    if (shown > 0) {
        if (!keepsRowAfterClean() || currentCategoryIndex_ < 0 || currentCategoryIndex_ >= shown) currentCategoryIndex_ = 0;
        refreshLists();
        reloadDetailOutlineView();
        refreshRightBox();
    } else {
        if (const auto table = categoryTableView.lock()) table->reloadData();
        currentCategoryIndex_ = -1;
        reloadDetailOutlineViewFromDetail({});
        if (detailOutlineDD) detailOutlineDD->filterDetails("");
        refreshRightBox();
        // Nothing is listed any more: no heading may name what the clean removed.
        categoryShown();
    }
}

}  // namespace sweepora
