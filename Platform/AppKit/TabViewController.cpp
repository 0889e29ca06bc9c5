/*
 * Keeps a list of tabs and the index of the selected one, and puts that tab's view into its own.
 * Tabs can be added and selected before the view is loaded: the index is then just recorded, and
 * viewDidLoad shows it. Inserting and removing tabs shift the index so that it stays with the same
 * item.
 */
#include "Platform/AppKit/TabViewController.h"

#include "Platform/AppKit/View.h"

namespace platform {

void TabViewController::loadView() { setView(View::make({0, 0, 480, 320})); }

void TabViewController::viewDidLoad() {
    // With no choice made yet the first tab is selected, will and did hooks included; an earlier
    // choice had its hooks run, so it is just shown.
    if (selected_ < 0 && !items_.empty()) setSelectedTabViewItemIndex(0);
    else if (selected_ >= 0) show(selected_);
}

void TabViewController::addTabViewItem(TabViewItem item) { insertTabViewItem(std::move(item), items_.size()); }

void TabViewController::insertTabViewItem(TabViewItem item, std::size_t index) {
    index = std::min(index, items_.size());
    if (item.viewController) insertChild(item.viewController, index);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // The selected item has moved up by one: with tab 1 selected, an insertion at 0 makes it tab
    // 2. With nothing selected (-1) this cannot apply.
    if (selected_ >= static_cast<int>(index)) ++selected_;
    if (selected_ < 0 && isViewLoaded()) setSelectedTabViewItemIndex(0);
}

void TabViewController::removeTabViewItem(std::size_t index) {
    if (index >= items_.size()) return;
    const auto removed = items_[index].viewController;
    // The view is taken out while the controller is still a child, and an appeared one is told
    // first that it is disappearing.
    if (static_cast<int>(index) == selected_ && removed && removed->isViewLoaded()) {
        if (removed->isAppeared()) removed->beginAppearance(false);
        removed->view()->removeFromSuperview();
    }
    if (removed) removed->removeFromParent();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (static_cast<int>(index) == selected_) {
        // Cleared first, because setSelectedTabViewItemIndex ignores the current index and would
        // read the erased item as the previous one. Removing selected tab 2 of three then selects
        // min(2, 1) = 1, its left neighbour.
        selected_ = -1;
        if (!items_.empty()) setSelectedTabViewItemIndex(std::min<int>(static_cast<int>(index), static_cast<int>(items_.size()) - 1));
    } else if (static_cast<int>(index) < selected_) {
        --selected_;
    }
}

void TabViewController::addChildTab(const std::shared_ptr<ViewController>& child) {
    addTabViewItem({child->title, child->identifier, nullptr, child});
}

std::shared_ptr<ViewController> TabViewController::selectedViewController() const {
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].viewController : nullptr;
}

void TabViewController::setSelectedTabViewItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || index == selected_) return;
    if (!shouldSelectTabViewItem(index)) return;
    willSelectTabViewItem(index);
    const int previous = selected_;
    // Set before the views change, so selectedViewController() gives the new child during the
    // swap.
    selected_ = index;
    if (isViewLoaded()) {
        const auto from = previous >= 0 ? items_[static_cast<std::size_t>(previous)].viewController : nullptr;
        const auto to = items_[static_cast<std::size_t>(index)].viewController;
        // A transition needs the old view in place in the container; otherwise the new one is put
        // in directly.
        if (from && to && from->isViewLoaded() && from->view()->superview() == view())
            transition(from, to, transitionOptions);
        else
            show(index);
    }
    didSelectTabViewItem(index);
}

void TabViewController::show(int index) {
    const auto child = items_[static_cast<std::size_t>(index)].viewController;
    if (!child) return;
    const auto container = view();
    const auto childView = child->view();
    // A view already in place is left alone, so its appearance is not begun a second time.
    if (childView->superview() == container) return;
    childView->setFrame(container->bounds());
    childView->autoresizingMask = viewWidthSizable | viewHeightSizable;
    container->addSubview(childView);
    if (isAppeared()) child->beginAppearance(true);
}

}  // namespace platform
