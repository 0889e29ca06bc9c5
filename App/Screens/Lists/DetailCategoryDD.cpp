/*
 * Builds category rows in three layouts and serves them from a searched and sorted copy of the
 * owner's categories. A layout without a box, icon or size leaves that weak pointer empty, and the
 * code that fills a row skips what it cannot lock. The owner keeps the current row number; the
 * list reads it when a row is made and restyles the old and new rows when another is chosen. A
 * search rebuilds the shown copy in the owner's order, so sorting has to follow it.
 */
#include "App/Screens/Lists/DetailCategoryDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

DetailCategoryCellView::DetailCategoryCellView(platform::Rect frame) : TableCellView(frame) {}

// Called by the registered factory on each new cell, after construction. The rest of the code
// tells the layouts apart by which pointers are empty.
void DetailCategoryCellView::build(bool withIcon, bool withBoxAndSize) {
    auto bar = platform::View::make({0, 0, 4, 60});
    auto box = withBoxAndSize ? CheckBtn::box({12, 21, 18, 18}) : nullptr;
    // Without a box the icon and title move to where the box was.
    const double shift = withBoxAndSize ? 0 : 20;
    auto icon = withIcon ? platform::ImageView::make({36 - shift, 18, 24, 24}) : nullptr;
    auto title = platform::TextField::label("");
    // With a box the title ends at 234, where the size field begins: 64 + 170 with an icon, 38 +
    // 196 without. With an icon but no box it starts at 44 and ends at 214.
    titleLine = {(withIcon ? 64.0 : 38.0) - shift, 19, withIcon ? 170.0 : 196.0, 22};
    // Same left edge and width as the line, but 52 high, which leaves 4 points above and below in
    // the 60 point row.
    titleRoom = {titleLine.minX(), 4, titleLine.width(), 52};
    title->setFrame(titleLine);
    title->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    auto size = withBoxAndSize ? platform::TextField::label("") : nullptr;
    if (size) size->setFrame({234, 19, 78, 22});
    // The parts this layout leaves out are null and are passed over.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{bar, box, icon, title, size})
        if (view) addSubview(view);
    stateBtn = box;
    imageViews = icon;
    titleTextField = title;
    sizeTextField = size;
    leftSelectView = bar;
}

// Starts from the stored rectangles and not from the title's present frame, so repeated calls do
// not add up. A width of 170 with 78 to spare becomes 248; a large negative `spare` stops at 0.
void DetailCategoryCellView::wrapTitle(double spare) {
    const auto title = titleTextField.lock();
    if (!title) return;
    const auto widened = [spare](platform::Rect rect) {
        rect.size.width = std::max(0.0, rect.size.width + spare);
        return rect;
    };
    UIUtil::wrapTitle(*title, widened(titleLine), widened(titleRoom));
}

// In the full layout the size field ends at 234 + 78 = 312 and the title's line at 234, which
// gives 78. A cell without a size field has nothing to give.
double DetailCategoryCellView::sizeRoom() const {
    const auto size = sizeTextField.lock();
    return size ? std::max(0.0, size->frame().maxX() - titleLine.maxX()) : 0;
}

void DetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<DetailCategoryCellView>(table, identifier, true);
}

void MaintenanceRootTableCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<MaintenanceRootTableCellView>(table, identifier, true, false);
}

// The cell's type matters as well as its look: LargeAndOldFileDetailCategoryDD accepts only this
// type in rowCell.
void LargeAndOldFileDetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<LargeAndOldFileDetailCategoryCellView>(table, identifier, false);
}

DetailCategoryDD::DetailCategoryDD(std::vector<CategoryInfo> list, std::string cell,
                                   std::weak_ptr<DetailCategoryDDProtocol> selectRow)
    : categories(std::move(list)), cellName(std::move(cell)), selectRow_(std::move(selectRow)) {}

// Searches through the virtual filterCategory, so a subclass with its own search rule keeps it on
// reload. The shown list comes out in the order of `list`.
void DetailCategoryDD::reloadCategory(std::vector<CategoryInfo> list) {
    categories = std::move(list);
    filterCategory(keyword);
}

void DetailCategoryDD::reloadCateogryAndSort(std::vector<CategoryInfo> list) {
    reloadCategory(std::move(list));
    sortData(sortDirection, sortBy);
}

void DetailCategoryDD::sortData(const std::string& direction, const std::string& by) {
    sortDirection = direction;
    sortBy = by;
    const bool up = ListFilter::ascending(direction);
    const auto order = [&](auto key) {
        // The sort is stable in both directions: sizes A 5, B 9, C 5 in descending order give B,
        // A, C. Sorting by name and then by size therefore leaves equal sizes in name order.
        // Descending swaps the operands, so equal keys still compare false both ways.
        std::stable_sort(
            filterCategories.begin(), filterCategories.end(),
            [&](const CategoryInfo& a, const CategoryInfo& b) { return up ? key(a) < key(b) : key(b) < key(a); });
    };
    // The written return type hands back a reference; without it the lambda would copy the title
    // at each comparison.
    if (by == "name") order([](const CategoryInfo& category) -> const std::string& { return category.title; });
    if (by == "size") order([](const CategoryInfo& category) { return category.size; });
}

void DetailCategoryDD::filterCategory(const std::string& word) {
    keyword = word;
    filterCategories.clear();
    for (const auto& category : categories) {
        if (keyword.empty()) {
            filterCategories.push_back(category);
            continue;
        }
        // Items are removed from a copy, so the full list stays whole for the next search. With
        // one match among three items the category is shown with that one item, while its size and
        // state remain those of the whole category.
        CategoryInfo kept = category;
        std::erase_if(kept.details, [&](const DetailInfoPtr& item) { return !ListFilter::matches(item->title, keyword); });
        if (!kept.details.empty() || keepsEveryCategory()) filterCategories.push_back(std::move(kept));
    }
}

// Tests the group's title alone and copies a matching group with its full contents.
void SimilarDetailCategoryDD::filterCategory(const std::string& word) {
    keyword = word;
    filterCategories.clear();
    for (const auto& group : categories)
        if (ListFilter::matches(group.title, keyword)) filterCategories.push_back(group);
}

int DetailCategoryDD::currentRow() const {
    const auto owner = selectRow_.lock();
    return owner ? owner->currentCategoryIndex() : 0;
}

int DetailCategoryDD::numberOfRows(platform::TableView&) { return static_cast<int>(filterCategories.size()); }

std::shared_ptr<platform::View> DetailCategoryDD::viewFor(platform::TableView& tableView, const platform::TableColumn*,
                                                          int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories.size()) return nullptr;
    const auto cell = rowCell(tableView.makeView(cellName));
    if (!cell) return nullptr;
    if (const auto box = cell->stateBtn.lock()) {
        box->setState(static_cast<int>(filterCategories[static_cast<std::size_t>(row)].state));
        // Read when the row is made, so a change of `ticksEnabled` reaches visible rows only once
        // the owner reloads the table.
        box->setEnabled(ticksEnabled);
        std::weak_ptr<platform::TableView> table = tableView.sharedAs<platform::TableView>();
        // The box sits inside the table, so the handler holds the table weakly to avoid a cycle.
        // It holds the list as a bare pointer, so the list has to outlive the handler's use.
        box->action = [this, table](platform::Control& sender) {
            const auto owner = table.lock();
            auto* check = dynamic_cast<CheckBtn*>(&sender);
            // The row is looked up at the click, not remembered from when the cell was filled,
            // because the cell may stand in another row by then.
            if (owner && check && checkClickEvent) checkClickEvent(*check, owner->rowForView(sender));
        };
    }
    updateCellView(currentRow() == row, *cell, row);
    return cell;
}

bool DetailCategoryDD::shouldSelectRow(platform::TableView& tableView, int row) {
    // Read before the owner is told of the new row, as the old one is needed to undo its styling.
    // Going from row 2 to row 5 draws 2 as plain, draws 5 as chosen, stores 5 and then reports 5.
    const int previous = currentRow();
    // The previous row first, so that choosing the current row again leaves it drawn as chosen.
    if (previous != row)
        if (auto cell = rowCell(tableView.viewAt(0, previous)))
            updateCellView(false, *cell, previous);
    // A row with no cell at the moment is skipped; viewFor styles it from the owner's current row
    // when its cell is made.
    if (auto cell = rowCell(tableView.viewAt(0, row)))
        updateCellView(true, *cell, row);
    // The owner's index is set before the event, so a listener that asks for the current row gets
    // the new one.
    if (const auto owner = selectRow_.lock()) owner->setCurrentCategoryIndex(row);
    if (categoryClickEvent) categoryClickEvent(row);
    return true;
}

std::shared_ptr<DetailCategoryCellView> DetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<DetailCategoryCellView>(std::move(view));
}

// A plain DetailCategoryCellView fails this cast, and its row is then neither filled nor restyled.
std::shared_ptr<DetailCategoryCellView> LargeAndOldFileDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<LargeAndOldFileDetailCategoryCellView>(std::move(view));
}

std::shared_ptr<platform::TableRowView> DetailCategoryDD::rowViewFor(platform::TableView&, int) {
    auto rowView = std::make_shared<CustomHighlineRowView>();
    rowView->setTableSelectColor(UIInfo::nsColor("detail_category_select_color"));
    return rowView;
}

std::string DetailCategoryDD::shownTitle(const CategoryInfo& category) const {
    return SwitchLanguageService::getLocalString(category.title);
}

void DetailCategoryDD::updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) {
    // The previous row comes from the owner and may no longer exist in a list that a search has
    // shortened.
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories.size()) return;
    const auto& category = filterCategories[static_cast<std::size_t>(row)];
    if (const auto bar = cell.leftSelectView.lock()) {
        bar->setWantsLayer(true);
        bar->layer()->setBackgroundColor(isSelect ? UIInfo::nsColor("detail_category_select_leftselectview_color")
                                                  : platform::Color::clear());
    }
    if (const auto icon = cell.imageViews.lock())
        FileIcons::showIn(icon, category.realImage, (isSelect ? "c" : "") + category.image);
    const auto size = cell.sizeTextField.lock();
    const bool sized = showsSize(category);
    if (const auto title = cell.titleTextField.lock()) {
        title->setStringValue(shownTitle(category));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI(isSelect ? "detail_category_title_font" : "detail_category_title_unselect_font"),
                                 platform::TextAlignment::left);
        // Called for rows with a size too, since a reused cell may still have the wider title of a
        // row without one. A spare of 0 brings it back to its line.
        cell.wrapTitle(sized ? 0 : cell.sizeRoom());
    }
    if (size) {
        size->setHidden(!sized);
        size->setStringValue(ByteCount::fileText(category.size));
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI(isSelect ? "detail_category_size_select_font" : "detail_category_size_font"),
                                 platform::TextAlignment::right);
    }
}

}  // namespace sweepora
