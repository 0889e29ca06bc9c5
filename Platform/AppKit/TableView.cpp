/*
 * Shows rows of cells, building views just for the rows in sight and a few asked for by index. Row
 * count, heights and views come from the data source and delegate; recomputeGeometry turns them
 * into `rowOffsets_`, fitFrame sizes the table from these, and tile then builds, moves or recycles
 * rows, so the three run in that order. `rows_` maps a row index to its row view and cells, and
 * recycled cells go to `reuse_`, from which makeView takes them. Selection changes by click, key
 * or call all pass through applySelection.
 */
#include "Platform/AppKit/TableView.h"

#include <algorithm>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

void TableView::addTableColumn(const std::shared_ptr<TableColumn>& column) {
    // Null and a column already present are ignored. Rows already built keep their cells as they
    // are until they are built again, for example by reloadData.
    if (column && std::find(columns_.begin(), columns_.end(), column) == columns_.end()) columns_.push_back(column);
}

void TableView::removeTableColumn(const std::shared_ptr<TableColumn>& column) { std::erase(columns_, column); }

std::shared_ptr<TableColumn> TableView::tableColumn(const std::string& identifier) const {
    for (const auto& c : columns_)
        if (c->identifier == identifier) return c;
    return nullptr;
}

// Compares addresses, so a different column with the same identifier is not a match.
int TableView::column(const TableColumn* wanted) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == wanted) return static_cast<int>(i);
    return -1;
}

void TableView::registerViewFactory(const std::string& identifier, std::function<std::shared_ptr<View>()> factory) {
    reuse_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<View> TableView::makeView(const std::string& identifier) { return reuse_.take(identifier); }

int TableView::queryNumberOfRows() {
    const auto source = dataSource();
    // No data source, or a negative answer, counts as no rows.
    return source ? std::max(0, source->numberOfRows(*this)) : 0;
}

std::shared_ptr<View> TableView::queryCellView(const TableColumn* column, int row) {
    const auto d = delegate();
    return d ? d->viewFor(*this, column, row) : nullptr;
}

std::shared_ptr<TableRowView> TableView::queryRowView(int row) {
    const auto d = delegate();
    return d ? d->rowViewFor(*this, row) : nullptr;
}

double TableView::queryHeightOfRow(int row) {
    const auto d = delegate();
    const double h = d ? d->heightOfRow(*this, row) : -1;
    // A delegate that answers zero or less gets the table's own rowHeight, as does a table without
    // a delegate.
    return h > 0 ? h : rowHeight;
}

bool TableView::queryShouldSelectRow(int row) {
    const auto d = delegate();
    return !d || d->shouldSelectRow(*this, row);
}

void TableView::notifySelectionDidChange() {
    if (const auto d = delegate()) d->selectionDidChange(*this);
}

void TableView::notifyDidAddRowView(TableRowView& view, int row) {
    if (const auto d = delegate()) d->didAddRowView(*this, view, row);
}

void TableView::recomputeGeometry() {
    rowCount_ = queryNumberOfRows();
    // Holds one entry more than there are rows: each row's top, then the bottom of the last.
    // Heights 20 and 30 with a spacing of 2 give {0, 22, 54}. rectOfRow and rowAt both rely on
    // this ascending order.
    rowOffsets_.assign(1, 0);
    for (int row = 0; row < rowCount_; ++row)
        rowOffsets_.push_back(rowOffsets_.back() + queryHeightOfRow(row) + intercellSpacing.height);
    // Drops selected rows that no longer exist; this does not go through applySelection, so the
    // delegate is not told.
    std::erase_if(selection_, [&](int row) { return row >= rowCount_; });
}

void TableView::fitFrame() {
    double width = 0;
    for (const auto& c : columns_)
        if (!c->isHidden) width += c->width + intercellSpacing.width;
    double height = rowOffsets_.empty() ? 0 : rowOffsets_.back();
    // In a clip view the table is at least as large as the clip, so clicks and background reach
    // below the last row. Elsewhere its width can grow but not shrink, and its height follows the
    // rows.
    if (const auto clip = std::dynamic_pointer_cast<ClipView>(superview())) {
        width = std::max(width, clip->frame().width());
        height = std::max(height, clip->frame().height());
    } else {
        width = std::max(width, frame().width());
    }
    // Setting the size just on a real change keeps layout, which calls this, from causing needless
    // resizes.
    if (Size{width, height} != frame().size) setFrameSize({width, height});
}

Rect TableView::rectOfRow(int row) const {
    // An empty rect stands for a row out of range, and also covers a table whose offsets were not
    // yet computed.
    if (row < 0 || row >= rowCount_ || static_cast<std::size_t>(row + 1) >= rowOffsets_.size()) return {};
    const double top = rowOffsets_[static_cast<std::size_t>(row)];
    return {0, top, bounds().width(), rowOffsets_[static_cast<std::size_t>(row) + 1] - top};
}

Rect TableView::rectOfColumn(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= columns_.size()) return {};
    double x = 0;
    int lastVisible = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i]->isHidden) lastVisible = static_cast<int>(i);
    for (int i = 0; i < index; ++i)
        if (!columns_[static_cast<std::size_t>(i)]->isHidden) x += columns_[static_cast<std::size_t>(i)]->width + intercellSpacing.width;
    const auto& c = columns_[static_cast<std::size_t>(index)];
    if (c->isHidden) return {x, 0, 0, bounds().height()};
    // The last column takes what is left of the width.
    const double width = index == lastVisible ? std::max(c->width, bounds().width() - x) : c->width;
    return {x, 0, width, bounds().height()};
}

int TableView::rowAt(Point p) const {
    if (p.y < 0 || p.x < 0 || p.x > bounds().width() || rowOffsets_.size() < 2) return -1;
    // Finds the first offset beyond p.y; the row is the one before it. With {0, 22, 54}, y = 22
    // gives row 1, and y = 54 gives index 2, which is past the last row and so -1.
    const auto it = std::upper_bound(rowOffsets_.begin(), rowOffsets_.end(), p.y);
    const int row = static_cast<int>(it - rowOffsets_.begin()) - 1;
    return row >= 0 && row < rowCount_ ? row : -1;
}

int TableView::columnAt(Point p) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Rect r = rectOfColumn(static_cast<int>(i));
        // The spacing after a column belongs to no column, so a point there gives -1.
        if (!columns_[i]->isHidden && p.x >= r.minX() && p.x < r.maxX()) return static_cast<int>(i);
    }
    return -1;
}

Rect TableView::cellFrame(int index, int row) const {
    const double height = rectOfRow(row).height() - intercellSpacing.height;
    // Frames are relative to the row view, hence y = 0. Index -1 marks the single full-width cell
    // of a table without columns.
    if (index < 0) return {0, 0, bounds().width(), height};
    const Rect c = rectOfColumn(index);
    return {c.minX() + intercellSpacing.width / 2, 0, c.width(), height};
}

void TableView::makeRow(int row) {
    auto view = queryRowView(row);
    if (!view) view = TableRowView::make();
    view->selectionHighlightStyle = selectionHighlightStyle;
    view->setFrame(rectOfRow(row));
    view->setSelected(isRowSelected(row));
    Row made{view, {}};
    addSubview(view);
    // Without columns the delegate is asked once, with a null column, for one cell across the
    // whole row. A null answer leaves that place empty.
    if (columns_.empty()) {
        if (auto cell = queryCellView(nullptr, row)) made.cells.push_back({-1, cell});
    } else {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (!columns_[c]->isHidden)
                if (auto cell = queryCellView(columns_[c].get(), row)) made.cells.push_back({static_cast<int>(c), cell});
    }
    for (const auto& [column, cell] : made.cells) {
        cell->setFrame(cellFrame(column, row));
        view->addSubview(cell);
    }
    // Stored before the delegate is told, so it can already find the row through rowView or
    // viewAt.
    rows_[row] = std::move(made);
    notifyDidAddRowView(*view, row);
}

void TableView::recycle(int row) {
    const auto it = rows_.find(row);
    if (it == rows_.end()) return;
    for (const auto& [column, cell] : it->second.cells) {
        cell->removeFromSuperview();
        // The cells alone are kept for reuse; the table lets go of the row view, and makeRow gets
        // another.
        reuse_.keep(cell);
    }
    it->second.view->removeFromSuperview();
    rows_.erase(it);
}

void TableView::discardRows() {
    while (!rows_.empty()) recycle(rows_.begin()->first);
}

void TableView::tile() {
    // Building rows calls the delegate and changes subviews, which may lead back here; the inner
    // call returns at once so `rows_` is not changed under the loops below.
    if (tiling_) return;
    tiling_ = true;
    const Rect visible = visibleRect();
    const int first = std::max(0, rowAt({0, std::max(0.0, visible.minY())}));
    // Half a point less keeps a row that merely touches the lower edge from being built: with
    // offsets {0, 22, 54} and an edge at 22, rowAt(21.5) gives row 0, not 1.
    int last = rowAt({0, std::max(0.0, visible.maxY() - 0.5)});
    // The visible area ends below the last row, so tiling goes up to that row; with no rows this
    // is -1 and nothing is built.
    if (last < 0) last = rowCount_ - 1;
    // Collected first, because recycle erases from `rows_` and would invalidate the iterator of a
    // loop over it.
    std::vector<int> gone;
    for (const auto& [row, made] : rows_)
        if (row < first || row > last) gone.push_back(row);
    for (int row : gone) recycle(row);
    for (int row = first; row <= last && row < rowCount_; ++row) {
        if (const auto kept = rows_.find(row); kept != rows_.end()) {
            // A wider or narrower table widens or narrows its columns' cells too.
            kept->second.view->setFrame(rectOfRow(row));
            for (const auto& [column, cell] : kept->second.cells)
                if (const Rect frame = cellFrame(column, row); cell->frame() != frame) cell->setFrame(frame);
            continue;
        }
        makeRow(row);
    }
    tiling_ = false;
}

void TableView::reloadData() {
    // Every row goes first, so each one in sight is asked for anew. The selection stays, apart
    // from rows that no longer exist.
    discardRows();
    recomputeGeometry();
    fitFrame();
    tile();
    setNeedsDisplay();
}

void TableView::noteNumberOfRowsChanged() {
    // Rows that still exist keep their views and cells, so their content is not asked for again;
    // tile just moves them to their new frames.
    recomputeGeometry();
    std::vector<int> gone;
    for (const auto& [row, made] : rows_)
        if (row >= rowCount_) gone.push_back(row);
    for (int row : gone) recycle(row);
    fitFrame();
    tile();
}

void TableView::reloadData(const std::set<int>& rowIndexes) {
    for (int row : rowIndexes)
        if (rows_.count(row)) {
            recycle(row);
            makeRow(row);
        }
}

std::shared_ptr<TableRowView> TableView::rowView(int row, bool makeIfNecessary) {
    if (const auto it = rows_.find(row); it != rows_.end()) return it->second.view;
    if (!makeIfNecessary || row < 0 || row >= rowCount_) return nullptr;
    // A row made out of sight stays until the next tile, which recycles it.
    makeRow(row);
    return rows_[row].view;
}

std::shared_ptr<View> TableView::viewAt(int index, int row, bool makeIfNecessary) {
    const auto view = rowView(row, makeIfNecessary);
    if (!view) return nullptr;
    const auto& cells = rows_[row].cells;
    // A table without columns has at most one cell per row, so `index` is not looked at.
    if (columns_.empty()) return cells.empty() ? nullptr : cells.front().view;
    for (const auto& [column, cell] : cells)
        if (column == index) return cell;
    return nullptr;
}

int TableView::rowForView(const View& view) const {
    // Climbs from the view through its superviews until one is a row view, so a control deep
    // inside a cell finds its row.
    for (const View* v = &view; v; v = v->superview().get())
        for (const auto& [row, made] : rows_)
            if (made.view.get() == v) return row;
    return -1;
}

void TableView::scrollRowToVisible(int row) {
    if (const auto clip = std::dynamic_pointer_cast<ClipView>(superview())) clip->scrollRectToVisible(rectOfRow(row));
}

void TableView::enumerateAvailableRowViews(const std::function<void(TableRowView&, int)>& body) const {
    for (const auto& [row, made] : rows_) body(*made.view, row);
}

void TableView::applySelection(std::set<int> rows) {
    // An unchanged selection ends here, so selecting the same row again does not notify the
    // delegate.
    if (rows == selection_) return;
    selection_ = std::move(rows);
    // Row views are updated before the delegate hears of the change, so it sees them in their new
    // state.
    for (const auto& [row, made] : rows_) made.view->setSelected(isRowSelected(row));
    notifySelectionDidChange();
}

void TableView::selectRowIndexes(const std::set<int>& rows, bool extend) {
    std::set<int> chosen = extend ? selection_ : std::set<int>{};
    for (int row : rows)
        if (row >= 0 && row < rowCount_) chosen.insert(row);
    if (!allowsMultipleSelection && chosen.size() > 1) chosen = {rows.empty() ? *chosen.rbegin() : *rows.rbegin()};
    applySelection(std::move(chosen));
}

void TableView::deselectRow(int row) {
    std::set<int> rest = selection_;
    rest.erase(row);
    applySelection(std::move(rest));
}

void TableView::deselectAll() { applySelection({}); }

void TableView::mouseDown(const Event& event) {
    if (!isEnabled()) return;
    const Point p = convertPointFrom(event.locationInWindow, nullptr);
    // Recorded before any selection change or action, so the delegate and the action can read what
    // was clicked, -1 included.
    clickedRow_ = rowAt(p);
    clickedColumn_ = columnAt(p);
    if (clickedRow_ >= 0 && queryShouldSelectRow(clickedRow_)) {
        if (allowsMultipleSelection && (event.modifierFlags & commandKey)) {
            if (isRowSelected(clickedRow_)) deselectRow(clickedRow_);
            else selectRowIndexes({clickedRow_}, true);
        } else if (allowsMultipleSelection && (event.modifierFlags & shiftKey) && selectedRow() >= 0) {
            // Covers both ends in either direction and adds to the selection: with selectedRow()
            // at 5, a click on 2 adds 2, 3, 4 and 5.
            std::set<int> range;
            for (int r = std::min(selectedRow(), clickedRow_); r <= std::max(selectedRow(), clickedRow_); ++r) range.insert(r);
            selectRowIndexes(range, true);
        } else {
            selectRowIndexes({clickedRow_}, false);
        }
    } else if (clickedRow_ < 0 && allowsEmptySelection) {
        deselectAll();
    }
    // Sent even when the click hit no row or the delegate refused the row; a double click without
    // a doubleAction sends the plain action.
    if (event.clickCount >= 2 && doubleAction)
        doubleAction(*this);
    else
        sendAction();
}

void TableView::keyDown(const Event& event) {
    const bool up = event.characters == FunctionKey::upArrow;
    const bool down = event.characters == FunctionKey::downArrow;
    if (!up && !down) return View::keyDown(event);
    const int next = std::clamp(selectedRow() + (down ? 1 : -1), 0, rowCount_ - 1);
    // If the delegate refuses the neighbouring row, the selection stays where it is; rows beyond
    // it are not tried.
    if (rowCount_ > 0 && queryShouldSelectRow(next)) {
        selectRowIndexes({next}, false);
        scrollRowToVisible(next);
    }
}

bool TableView::validateProposedFirstResponder(const std::shared_ptr<Responder>& responder, const Event&) {
    // Buttons work in any row. Other views inside a row may take the focus just when that row is
    // already selected, so a click in an unselected row does not start editing there.
    if (std::dynamic_pointer_cast<Button>(responder)) return true;
    const auto view = std::dynamic_pointer_cast<View>(responder);
    if (!view || view.get() == this) return true;
    const int row = rowForView(*view);
    return row < 0 || isRowSelected(row);
}

void TableView::visibleRectDidChange() { tile(); }

void TableView::viewDidMoveToSuperview() {
    // Also called on removal, when there is no superview to fit to.
    if (!superview()) return;
    fitFrame();
    tile();
}

void TableView::layout() {
    fitFrame();
    tile();
}

void TableView::draw(const Rect& dirtyRect) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    if (backgroundColor) context->fillRect(dirtyRect, *backgroundColor);
    if (!usesAlternatingRowBackgroundColors) return;
    // Tints rows 1, 3, 5 and so on, leaving row 0 plain; it goes by row index, so the stripes do
    // not depend on which rows have views.
    for (int row = 1; row < rowCount_; row += 2) {
        const Rect r = rectOfRow(row);
        if (r.intersects(dirtyRect)) context->fillRect(r, Color::labelColor().withAlpha(0.04));
    }
}

}  // namespace platform
