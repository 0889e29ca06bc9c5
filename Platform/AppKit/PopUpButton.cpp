/*
 * Keeps a button's face in step with a menu and a weakly held selection. Choosing by title or tag
 * ends in selectItem(index), which moves the check mark and calls showSelection(); a click runs
 * the menu in performClick() and passes the result to chooseItem(). A pull-down makes no selection
 * on a click, and its face is the first item's.
 */
#include "Platform/AppKit/PopUpButton.h"

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/ModalHost.h"

namespace platform {

// menu_ is never null: here and in setMenu() an absent menu becomes an empty one, so the other
// methods use it unchecked.
PopUpButton::PopUpButton(Rect frame, bool pulls) : Button(frame), pullsDown(pulls), menu_(Menu::make()) {}

void PopUpButton::setMenu(std::shared_ptr<Menu> menu) {
    menu_ = menu ? std::move(menu) : Menu::make();
    selected_.reset();
    if (!pullsDown && menu_->numberOfItems() > 0) selectItem(0);
    showSelection();
}

void PopUpButton::addItem(const std::string& title) {
    if (const auto existing = menu_->item(title))  // titles are unique, as in AppKit
        menu_->removeItem(*menu_->indexOf(existing));
    menu_->addItem(title);
    // Also covers a replaced title: if the item removed above was the selection, selectedItem() is
    // now null and a pop-up falls back to its first item.
    if (!pullsDown && !selectedItem()) selectItem(0);
    showSelection();
}

void PopUpButton::addItems(const std::vector<std::string>& titles) {
    for (const auto& t : titles) addItem(t);
}

void PopUpButton::removeAllItems() {
    menu_->removeAllItems();
    selected_.reset();
    showSelection();
}

std::vector<std::string> PopUpButton::itemTitles() const {
    std::vector<std::string> titles;
    for (const auto& i : menu_->items()) titles.push_back(i->title);
    return titles;
}

int PopUpButton::indexOfSelectedItem() const {
    const auto index = menu_->indexOf(selectedItem());
    return index ? static_cast<int>(*index) : -1;
}

std::shared_ptr<MenuItem> PopUpButton::selectedItem() const {
    auto item = selected_.lock();
    // An item can be alive elsewhere after leaving the menu, so it must also still be found there
    // to count as selected.
    return item && menu_->indexOf(item) ? item : nullptr;
}

std::string PopUpButton::titleOfSelectedItem() const {
    const auto item = selectedItem();
    return item ? item->title : std::string();
}

void PopUpButton::selectItem(std::size_t index) {
    // The old mark goes first, so that selecting the same item again still leaves it on.
    if (const auto previous = selectedItem()) previous->state = stateOff;
    selected_ = menu_->item(index);
    if (const auto now = selectedItem(); now && !pullsDown) now->state = stateOn;
    showSelection();
}

void PopUpButton::selectItem(const std::string& title) {
    if (const auto item = menu_->item(title)) selectItem(*menu_->indexOf(item));
}

bool PopUpButton::selectItemWithTag(int tag) {
    const auto item = menu_->itemWithTag(tag);
    if (!item) return false;
    selectItem(*menu_->indexOf(item));
    return true;
}

void PopUpButton::chooseItem(std::size_t index) {
    const auto item = menu_->item(index);
    if (!item || !item->isEnabled) return;
    // Selected before either action is sent, so a handler already finds the new item in
    // selectedItem().
    if (!pullsDown) selectItem(index);
    item->performAction();
    sendAction();
}

void PopUpButton::performClick() {
    if (!isEnabled()) return;
    menu_->appearance = effectiveAppearance();
    if (const auto index = ModalHost::shared().runMenu(*menu_)) chooseItem(*index);
}

void PopUpButton::showSelection() {
    // A pull-down shows its first item's title; a pop-up its selection's, as the item is styled.
    const auto shown = pullsDown ? menu_->item(0) : selectedItem();
    if (!shown) return setTitle(std::string());
    if (shown->attributedTitle) {
        // Set only when different, since draw() comes through here on every paint of a pop-up.
        if (!(attributedTitle() == *shown->attributedTitle)) setAttributedTitle(*shown->attributedTitle);
    } else if (title() != shown->title) {
        setTitle(shown->title);
    }
}

void PopUpButton::draw(const Rect& dirtyRect) {
    // A pop-up's face is its selected item's, whatever was set on the button since.
    if (!pullsDown) showSelection();
    Button::draw(dirtyRect);
    auto* context = GraphicsContext::current();
    if (!context) return;
    const Rect b = bounds();
    BezierPath arrow;  // flipped: the chevron points down
    // With a right edge at 100 and a middle at 10, the stroke runs (86, 8), (90, 12), (94, 8).
    arrow.moveTo({b.maxX() - 14, b.midY() - 2});
    arrow.lineTo({b.maxX() - 10, b.midY() + 2});
    arrow.lineTo({b.maxX() - 6, b.midY() - 2});
    arrow.lineWidth = 1.5;
    context->strokePath(arrow, Color::labelColor());
}

}  // namespace platform
