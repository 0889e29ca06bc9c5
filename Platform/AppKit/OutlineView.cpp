/*
 * Shows a tree from a data source as the flat rows of a TableView. Flattening walks the open items
 * into entries_, and the row hooks then translate a row number into its item before asking the
 * delegate. Opening and closing only change expanded_, after which refresh rebuilds the rows and
 * restores the selection by item. Clicks, arrow keys and disclosure buttons all lead to expandItem
 * or collapseItem, where the delegate can refuse.
 */
#include "Platform/AppKit/OutlineView.h"

#include <algorithm>

#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Window.h"

namespace platform {

void DisclosureButton::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    // The corners are fractions of the bounds, so the triangle scales with the button: at a width
    // of 10, the open one spans x from 2 to 8 with its tip at 5.
    const double w = bounds().width(), h = bounds().height();
    BezierPath triangle;
    if (state() == stateOn) {
        triangle.moveTo({w * 0.2, h * 0.3});
        triangle.lineTo({w * 0.8, h * 0.3});
        triangle.lineTo({w * 0.5, h * 0.75});
    } else {
        triangle.moveTo({w * 0.3, h * 0.2});
        triangle.lineTo({w * 0.75, h * 0.5});
        triangle.lineTo({w * 0.3, h * 0.8});
    }
    triangle.closePath();
    context->fillPath(triangle, Color::secondaryLabelColor());
}

// Walks depth first, so the children of an open item directly follow it. With A open over B, and C
// beside A, the rows are A at level 0, B at level 1 and C at level 0.
void OutlineView::flatten(const OutlineItem& parent, int level) {
    const auto source = outlineDataSource();
    if (!source) return;
    const int count = source->numberOfChildren(*this, parent);
    for (int i = 0; i < count; ++i) {
        OutlineItem item = source->child(*this, i, parent);
        entries_.push_back({item, parent, level});
        // Items below a closed one are not visited, but their own entries in expanded_ remain, so
        // they show as open again when it reopens.
        if (isItemExpanded(item) && source->isItemExpandable(*this, item)) flatten(item, level + 1);
    }
}

// Rebuilds entries_ from the root, which is the null item. Lookups by row or item answer from this
// last walk, not from the data source.
int OutlineView::queryNumberOfRows() {
    entries_.clear();
    flatten(nullptr, 0);
    return static_cast<int>(entries_.size());
}

OutlineItem OutlineView::itemAtRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < entries_.size() ? entries_[static_cast<std::size_t>(row)].item : nullptr;
}

int OutlineView::rowForItem(const OutlineItem& item) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].item == item) return static_cast<int>(i);
    return -1;
}

int OutlineView::levelForRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < entries_.size() ? entries_[static_cast<std::size_t>(row)].level : -1;
}

int OutlineView::levelForItem(const OutlineItem& item) const { return levelForRow(rowForItem(item)); }

// Null means either a top-level item or one that has no row at present.
OutlineItem OutlineView::parentForItem(const OutlineItem& item) const {
    const int row = rowForItem(item);
    return row < 0 ? nullptr : entries_[static_cast<std::size_t>(row)].parent;
}

bool OutlineView::isItemExpanded(const OutlineItem& item) const {
    // An item that is gone leaves its entry; another made at its address is not open.
    const auto it = item ? expanded_.find(item.get()) : expanded_.end();
    return it != expanded_.end() && it->second.lock() == item;
}

// Returns whether the item was closed before, which expandItem uses to notify the delegate only of
// a real change. The assignment also replaces a stale entry left under the same address.
bool OutlineView::open(const OutlineItem& item) {
    const bool opened = !isItemExpanded(item);
    expanded_[item.get()] = item;
    return opened;
}

bool OutlineView::isExpandable(const OutlineItem& item) {
    const auto source = outlineDataSource();
    return item && source && source->isItemExpandable(*this, item);
}

void OutlineView::refresh() {
    // Selection follows the items, not the row numbers, across a change of the tree.
    std::vector<OutlineItem> selected;
    // The items must be read while the row numbers still fit the old entries_. If row 3 is
    // selected and two rows appear above it, its item is found again at row 5.
    for (int row : selectedRowIndexes()) selected.push_back(itemAtRow(row));
    noteNumberOfRowsChanged();
    discardRows();
    std::set<int> rows;
    // An item without a row any more, such as one inside a collapsed parent, drops out of the
    // selection.
    for (const auto& item : selected)
        if (const int row = rowForItem(item); row >= 0) rows.insert(row);
    selectRowIndexes(rows, false);
    layout();
}

void OutlineView::expandItem(const OutlineItem& item, bool expandChildren) {
    if (!isExpandable(item)) return;
    const auto d = outlineDelegate();
    if (d && !d->shouldExpandItem(*this, item)) return;
    // Entries of items that are gone are dropped here, once for the item and its children.
    std::erase_if(expanded_, [](const auto& entry) { return entry.second.expired(); });
    const bool changed = open(item);
    if (expandChildren)
        if (const auto source = outlineDataSource())
            for (int i = 0, n = source->numberOfChildren(*this, item); i < n; ++i) {
                const auto child = source->child(*this, i, item);
                // This reaches direct children only; deeper items keep the state they had.
                if (isExpandable(child)) open(child);
            }
    refresh();
    // The delegate hears of it after refresh, so it can already look up the new rows.
    if (changed && d) d->itemDidExpand(*this, item);
}

void OutlineView::collapseItem(const OutlineItem& item, bool collapseChildren) {
    if (!isItemExpanded(item)) return;
    const auto d = outlineDelegate();
    if (d && !d->shouldCollapseItem(*this, item)) return;
    expanded_.erase(item.get());
    // Without collapseChildren the children keep their entries and come back open when this item
    // is next expanded.
    if (collapseChildren)
        if (const auto source = outlineDataSource())
            for (int i = 0, n = source->numberOfChildren(*this, item); i < n; ++i)
                if (const auto child = source->child(*this, i, item)) expanded_.erase(child.get());
    refresh();
    if (d) d->itemDidCollapse(*this, item);
}

// The whole tree is walked again whatever the item, since a change in one branch shifts the rows
// after it.
void OutlineView::reloadItem(const OutlineItem&, bool) { refresh(); }

void OutlineView::toggle(const OutlineItem& item) {
    if (isItemExpanded(item)) collapseItem(item);
    else expandItem(item);
}

std::shared_ptr<DisclosureButton> OutlineView::disclosureButton(int row) {
    const auto view = rowView(row);
    if (!view) return nullptr;
    for (const auto& sub : view->subviews())
        if (auto button = std::dynamic_pointer_cast<DisclosureButton>(sub)) return button;
    return nullptr;
}

// The selected row takes the arrow keys; with no selection, the item last clicked, toggled or
// reached with Left does.
int OutlineView::keyRow() const { return selectedRow() >= 0 ? selectedRow() : rowForItem(keyItem_.lock()); }

void OutlineView::mouseDown(const Event& event) {
    // A click anywhere in a row gives the outline the keys, as its rows' plain views take none.
    if (const auto w = window(); w && isEnabled()) w->makeFirstResponder(sharedAs<OutlineView>());
    TableView::mouseDown(event);
    // Read after the table has handled the click, so that clickedRow refers to this event.
    const auto item = itemAtRow(clickedRow());
    if (item) keyItem_ = item;
    // A double click toggles the item only when no doubleAction is set to take it.
    if (event.clickCount == 2 && !doubleAction && isExpandable(item)) toggle(item);
}

void OutlineView::keyDown(const Event& event) {
    const bool right = event.characters == FunctionKey::rightArrow;
    const bool left = event.characters == FunctionKey::leftArrow;
    if (!right && !left) return TableView::keyDown(event);
    const int row = keyRow();
    const auto item = itemAtRow(row);
    if (!item) return;
    if (right) return expandItem(item);
    if (isItemExpanded(item)) return collapseItem(item);
    // Left on a closed item goes to its parent. The parent is open, since its child has a row, so
    // once it is the key row another Left collapses it.
    const auto parent = parentForItem(item);
    if (!parent) return;
    // Remembered apart from the selection, so that Left can climb the tree when no row is
    // selected.
    keyItem_ = parent;
    const int parentRow = rowForItem(parent);
    // The selection moves only if there is one already and the delegate accepts the parent's row.
    if (selectedRow() >= 0 && queryShouldSelectRow(parentRow)) selectRowIndexes({parentRow}, false);
    scrollRowToVisible(parentRow);
}

std::shared_ptr<View> OutlineView::queryCellView(const TableColumn* column, int row) {
    const auto d = outlineDelegate();
    return d ? d->viewFor(*this, column, itemAtRow(row)) : nullptr;
}

std::shared_ptr<TableRowView> OutlineView::queryRowView(int row) {
    const auto d = outlineDelegate();
    return d ? d->rowViewFor(*this, itemAtRow(row)) : nullptr;
}

double OutlineView::queryHeightOfRow(int row) {
    const auto d = outlineDelegate();
    const double h = d ? d->heightOfRowByItem(*this, itemAtRow(row)) : -1;
    // Zero or a negative height from the delegate means the default, and -1 stands in when there
    // is no delegate.
    return h > 0 ? h : rowHeight;
}

bool OutlineView::queryShouldSelectRow(int row) {
    const auto d = outlineDelegate();
    return !d || d->shouldSelectItem(*this, itemAtRow(row));
}

void OutlineView::notifySelectionDidChange() {
    if (const auto d = outlineDelegate()) d->selectionDidChange(*this);
}

void OutlineView::notifyDidAddRowView(TableRowView& view, int row) {
    const auto item = itemAtRow(row);
    if (isExpandable(item)) {
        // Uses the table's own frame because this class's cellFrame has already made room for the
        // button. With an indentation of 16 and a disclosure width of 14, a level 2 button starts
        // 32 into the cell and the content starts at 46.
        const Rect cell = TableView::cellFrame(tableColumns().empty() ? -1 : outlineColumnIndex(), row);
        auto button = std::make_shared<DisclosureButton>(Rect{cell.minX() + indentationPerLevel * std::max(0, levelForRow(row)),
                                                              (cell.height() - disclosureWidth) / 2, disclosureWidth,
                                                              disclosureWidth});
        button->setBordered(false);
        button->setState(isItemExpanded(item) ? stateOn : stateOff);
        // Weak references keep the button from owning the outline that shows it, or from keeping a
        // removed item alive.
        std::weak_ptr<OutlineView> outline = sharedAs<OutlineView>();
        button->action = [outline, shown = std::weak_ptr<void>(item)](Control&) {
            // These locals hold the outline and the item through toggle, whose refresh discards
            // the rows, this button's among them.
            const auto self = outline.lock();
            const auto target = shown.lock();
            if (!self || !target) return;
            self->keyItem_ = target;
            self->toggle(target);
        };
        view.addSubview(button);
    }
    // Told last, so the delegate finds the disclosure button already in the row view.
    if (const auto d = outlineDelegate()) d->didAddRowView(*this, view, row);
}

int OutlineView::outlineColumnIndex() const {
    if (outlineTableColumn) return column(outlineTableColumn.get());
    return tableColumns().empty() ? -1 : 0;
}

Rect OutlineView::cellFrame(int index, int row) const {
    Rect frame = TableView::cellFrame(index, row);
    if (index == outlineColumnIndex() || tableColumns().empty()) {
        // levelForRow gives -1 for a row that doesn't exist, which counts as level 0 here.
        const double indent = indentationPerLevel * std::max(0, levelForRow(row)) + disclosureWidth;
        // The right edge stays in place while the left moves in; a column narrower than the indent
        // gets width 0 rather than a negative one.
        frame = {frame.minX() + indent, frame.minY(), std::max(0.0, frame.width() - indent), frame.height()};
    }
    return frame;
}

}  // namespace platform
