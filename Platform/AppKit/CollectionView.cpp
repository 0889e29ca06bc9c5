/*
 * Shows a sectioned grid and keeps item views only for the cells in sight. reloadData caches the
 * section counts, on which all geometry rests, and place then sizes the view, recycles items that
 * left the visible area and asks the data source for those that entered. Selection is stored by
 * index path, apart from the items, so it outlives recycling. Clicks are mapped back to a path and
 * go through the same select and deselect methods as calls from code.
 */
#include "Platform/AppKit/CollectionView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/AppKit/ClipView.h"

namespace platform {

void CollectionView::registerItem(const std::string& identifier, std::function<std::shared_ptr<CollectionViewItem>()> factory) {
    reuse_.registerFactory(identifier, std::move(factory));
}

// The identifier alone picks the item; the index path is ignored.
std::shared_ptr<CollectionViewItem> CollectionView::makeItem(const std::string& identifier, IndexPath) {
    return reuse_.take(identifier);
}

int CollectionView::numberOfItems(int section) const {
    return section >= 0 && section < numberOfSections() ? counts_[static_cast<std::size_t>(section)] : 0;
}

std::shared_ptr<CollectionViewItem> CollectionView::item(IndexPath indexPath) const {
    const auto it = items_.find(indexPath);
    return it == items_.end() ? nullptr : it->second;
}

int CollectionView::columnsPerRow() const {
    const auto& l = gridLayout;
    const double usable = frame().width() - l.sectionInset.left - l.sectionInset.right;
    // n items need only n - 1 gaps, so one gap is added to the usable width. With 300 usable,
    // items of 90 and gaps of 10, 310 / 100 gives 3 columns. At least one column remains in a
    // narrow view.
    return std::max(1, static_cast<int>(std::floor((usable + l.minimumInteritemSpacing) /
                                                   (l.itemSize.width + l.minimumInteritemSpacing))));
}

double CollectionView::sectionHeight(int section) const {
    const auto& l = gridLayout;
    // Rounds up: 7 items in 3 columns take (7 + 2) / 3 = 3 rows. An empty section still takes up
    // its insets.
    const int rows = (numberOfItems(section) + columnsPerRow() - 1) / columnsPerRow();
    const double body = rows > 0 ? rows * l.itemSize.height + (rows - 1) * l.minimumLineSpacing : 0;
    return l.sectionInset.top + body + l.sectionInset.bottom;
}

Rect CollectionView::frameForItem(IndexPath p) const {
    // A path outside the cached counts gets an empty rectangle.
    if (p.item < 0 || p.item >= numberOfItems(p.section)) return {};
    const auto& l = gridLayout;
    double top = 0;
    for (int s = 0; s < p.section; ++s) top += sectionHeight(s);
    const int columns = columnsPerRow();
    const int row = p.item / columns, col = p.item % columns;
    return {l.sectionInset.left + col * (l.itemSize.width + l.minimumInteritemSpacing),
            top + l.sectionInset.top + row * (l.itemSize.height + l.minimumLineSpacing), l.itemSize.width, l.itemSize.height};
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) const {
    const auto& l = gridLayout;
    const int columns = columnsPerRow();
    double top = 0;
    for (int s = 0; s < numberOfSections(); ++s) {
        const double height = sectionHeight(s);
        if (point.y >= top && point.y < top + height) {
            const double y = point.y - top - l.sectionInset.top;
            const double x = point.x - l.sectionInset.left;
            if (x < 0 || y < 0) return std::nullopt;
            // Dividing by item plus gap finds the grid cell, whose gap part belongs to no item;
            // the contains test below rejects it.
            const int row = static_cast<int>(y / (l.itemSize.height + l.minimumLineSpacing));
            const int col = static_cast<int>(x / (l.itemSize.width + l.minimumInteritemSpacing));
            const IndexPath path{s, row * columns + col};
            // Right of the last column, the computed index would belong to the next row, hence the
            // column check.
            if (col < columns && frameForItem(path).contains(point)) return path;
            return std::nullopt;
        }
        top += height;
    }
    return std::nullopt;
}

// Takes the item off screen and into the reuse pool. selection_ is left alone, so place can
// restore the highlight when the path comes back into view.
void CollectionView::recycle(IndexPath indexPath) {
    const auto found = items_.find(indexPath);
    if (found == items_.end()) return;
    found->second->view()->removeFromSuperview();
    reuse_.keep(found->second);
    items_.erase(found);
}

void CollectionView::reloadData() {
    while (!items_.empty()) recycle(items_.begin()->first);
    // The counts are refreshed before the selection is filtered, because numberOfItems reads them.
    // Without a data source they stay empty and the grid has no sections.
    counts_.clear();
    if (const auto source = dataSource())
        for (int s = 0, n = source->numberOfSections(*this); s < n; ++s) counts_.push_back(std::max(0, source->numberOfItems(*this, s)));
    // Paths that no longer exist are dropped without telling the delegate. The others stay, even
    // if the source now has different content there.
    std::erase_if(selection_, [&](const IndexPath& p) { return p.item >= numberOfItems(p.section); });
    place();
}

void CollectionView::place() {
    // Resizing and adding subviews below may lead back here; a nested call returns at once instead
    // of changing items_ during the pass.
    if (placing_) return;
    placing_ = true;
    double height = 0;
    for (int s = 0; s < numberOfSections(); ++s) height += sectionHeight(s);
    // Inside a clip view the grid takes the clip's width and at least its height. This comes
    // before the visible rectangle and the columns are read, as both depend on the frame.
    if (const auto clip = std::dynamic_pointer_cast<ClipView>(superview())) {
        const Size size{clip->frame().width(), std::max(height, clip->frame().height())};
        if (size != frame().size) setFrameSize(size);
    }
    const Rect visible = visibleRect();
    // Collected first, because recycle erases from items_ and would invalidate the loop's
    // iterator.
    std::vector<IndexPath> gone;
    for (const auto& [path, item] : items_)
        if (!frameForItem(path).intersects(visible)) gone.push_back(path);
    for (const auto& path : gone) recycle(path);
    const auto source = dataSource();
    const int columns = columnsPerRow();
    const auto& l = gridLayout;
    double top = 0;
    for (int s = 0; source && s < numberOfSections(); ++s) {
        const double body = top + l.sectionInset.top;
        const double pitch = l.itemSize.height + l.minimumLineSpacing;
        // With a pitch of 100, a body starting at 10 and 250 to 450 visible, the rows run from
        // floor(2.4) = 2 to floor(4.4) = 4. A section below the visible area gets a negative last
        // row, so its loop does not run.
        const int firstRow = std::max(0, static_cast<int>(std::floor((visible.minY() - body) / pitch)));
        const int lastRow = static_cast<int>(std::floor((visible.maxY() - body) / pitch));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 0; col < columns; ++col) {
                const IndexPath path{s, row * columns + col};
                if (path.item >= numberOfItems(s) || !frameForItem(path).intersects(visible)) continue;
                // Items already shown are only moved, which follows a changed column count without
                // asking the source again.
                if (const auto made = item(path)) {
                    made->view()->setFrame(frameForItem(path));
                    continue;
                }
                if (auto made = source->itemFor(*this, path)) {
                    // A reused item may still carry the selected flag of its former path.
                    made->setSelected(selection_.count(path) > 0);
                    made->view()->setFrame(frameForItem(path));
                    addSubview(made->view());
                    items_[path] = made;
                }
            }
        top += sectionHeight(s);
    }
    placing_ = false;
}

void CollectionView::selectItems(const std::set<IndexPath>& paths) {
    std::set<IndexPath> wanted;
    for (const auto& p : paths)
        if (p.item >= 0 && p.item < numberOfItems(p.section)) wanted.insert(p);
    // The delegate may narrow the set; an empty answer leaves the current selection as it is.
    if (const auto d = delegate()) wanted = d->shouldSelectItems(*this, wanted);
    if (wanted.empty()) return;
    if (!allowsMultipleSelection) {
        // Single selection keeps the last path in set order. The others are deselected first, so
        // the delegate hears of the deselection before the selection.
        const auto keep = *wanted.rbegin();
        std::set<IndexPath> others = selection_;
        others.erase(keep);
        deselectItems(others);
        wanted = {keep};
    }
    std::set<IndexPath> added;
    // Only newly inserted paths are reported, so selecting a selected item again notifies nobody.
    for (const auto& p : wanted)
        if (selection_.insert(p).second) added.insert(p);
    for (const auto& p : added)
        if (const auto i = item(p)) i->setSelected(true);
    if (!added.empty())
        if (const auto d = delegate()) d->didSelectItems(*this, added);
}

void CollectionView::deselectItems(const std::set<IndexPath>& paths) {
    std::set<IndexPath> removed;
    for (const auto& p : paths)
        if (selection_.erase(p)) removed.insert(p);
    // An item out of view has no object to update; place sets its flag when it is made again.
    for (const auto& p : removed)
        if (const auto i = item(p)) i->setSelected(false);
    if (!removed.empty())
        if (const auto d = delegate()) d->didDeselectItems(*this, removed);
}

void CollectionView::mouseDown(const Event& event) {
    if (!isSelectable) return View::mouseDown(event);
    const auto path = indexPathForItem(convertPointFrom(event.locationInWindow, nullptr));
    // A click in a gap or an inset clears the selection.
    if (!path) return deselectAll();
    if (allowsMultipleSelection && (event.modifierFlags & commandKey) && selection_.count(*path))
        deselectItems({*path});
    else
        selectItems({*path});
}

void CollectionView::layout() { place(); }

void CollectionView::viewDidMoveToSuperview() {
    // Skipped when the view has just been removed from its parent.
    if (superview()) place();
}

}  // namespace platform
