#include "Platform/AppKit/OutlineView.h"

namespace platform {

void OutlineView::flatten(const OutlineItem& parent, int level) {
    const auto source = outlineDataSource();
    if (!source) return;
    const int count = source->numberOfChildren(*this, parent);
    for (int i = 0; i < count; ++i) {
        OutlineItem item = source->child(*this, i, parent);
        entries_.push_back({item, parent, level});
        if (item && expanded_.count(item.get()) && source->isItemExpandable(*this, item)) flatten(item, level + 1);
    }
}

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

OutlineItem OutlineView::parentForItem(const OutlineItem& item) const {
    const int row = rowForItem(item);
    return row < 0 ? nullptr : entries_[static_cast<std::size_t>(row)].parent;
}

bool OutlineView::isItemExpanded(const OutlineItem& item) const { return item && expanded_.count(item.get()); }

bool OutlineView::isExpandable(const OutlineItem& item) {
    const auto source = outlineDataSource();
    return item && source && source->isItemExpandable(*this, item);
}

void OutlineView::refresh() {
    // Selection follows the items, not the row numbers, across a change of the tree.
    std::vector<OutlineItem> selected;
    for (int row : selectedRowIndexes()) selected.push_back(itemAtRow(row));
    noteNumberOfRowsChanged();
    discardRows();
    std::set<int> rows;
    for (const auto& item : selected)
        if (const int row = rowForItem(item); row >= 0) rows.insert(row);
    selectRowIndexes(rows, false);
    layout();
}

void OutlineView::expandItem(const OutlineItem& item, bool expandChildren) {
    if (!isExpandable(item)) return;
    const auto d = outlineDelegate();
    if (d && !d->shouldExpandItem(*this, item)) return;
    const bool changed = expanded_.insert(item.get()).second;
    if (expandChildren)
        if (const auto source = outlineDataSource())
            for (int i = 0, n = source->numberOfChildren(*this, item); i < n; ++i) {
                const auto child = source->child(*this, i, item);
                if (isExpandable(child)) expanded_.insert(child.get());
            }
    refresh();
    if (changed && d) d->itemDidExpand(*this, item);
}

void OutlineView::collapseItem(const OutlineItem& item, bool collapseChildren) {
    if (!isItemExpanded(item)) return;
    const auto d = outlineDelegate();
    if (d && !d->shouldCollapseItem(*this, item)) return;
    expanded_.erase(item.get());
    if (collapseChildren)
        if (const auto source = outlineDataSource())
            for (int i = 0, n = source->numberOfChildren(*this, item); i < n; ++i)
                if (const auto child = source->child(*this, i, item)) expanded_.erase(child.get());
    refresh();
    if (d) d->itemDidCollapse(*this, item);
}

void OutlineView::reloadItem(const OutlineItem&, bool) { refresh(); }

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
    if (const auto d = outlineDelegate()) d->didAddRowView(*this, view, row);
}

int OutlineView::outlineColumnIndex() const {
    if (outlineTableColumn) return column(outlineTableColumn.get());
    return tableColumns().empty() ? -1 : 0;
}

Rect OutlineView::cellFrame(int index, int row) const {
    Rect frame = TableView::cellFrame(index, row);
    if (index == outlineColumnIndex() || tableColumns().empty()) {
        const double indent = indentationPerLevel * std::max(0, levelForRow(row));
        frame = {frame.minX() + indent, frame.minY(), std::max(0.0, frame.width() - indent), frame.height()};
    }
    return frame;
}

}  // namespace platform
