/*
 * Keeps an ordered list of shared items and the links that tie items, menus and submenus together.
 * Adding an item comes down to insertItem and removing one to removeItem, so the item's back link
 * changes along with the list. Choosing by index and key equivalents both end in the item's own
 * performAction, which decides whether anything is sent.
 */
#include "Platform/AppKit/Menu.h"

#include <algorithm>

#include "Platform/AppKit/Event.h"

namespace platform {

std::shared_ptr<MenuItem> Menu::item(const std::string& wanted) const {
    for (const auto& i : items_)
        if (i->title == wanted) return i;
    return nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTag(int tag) const {
    for (const auto& i : items_)
        if (i->tag == tag) return i;
    return nullptr;
}

std::optional<std::size_t> Menu::indexOf(const std::shared_ptr<MenuItem>& wanted) const {
    const auto it = std::find(items_.begin(), items_.end(), wanted);
    if (it == items_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - items_.begin());
}

void Menu::addItem(const std::shared_ptr<MenuItem>& i) { insertItem(i, items_.size()); }

std::shared_ptr<MenuItem> Menu::addItem(std::string t, MenuItem::Action action, std::string keyEquivalent) {
    auto i = MenuItem::make(std::move(t), std::move(action), std::move(keyEquivalent));
    addItem(i);
    return i;
}

void Menu::insertItem(const std::shared_ptr<MenuItem>& i, std::size_t index) {
    if (!i) return;
    // An item sits in one menu at a time, so it leaves its old one first. That may be this same
    // menu, which is why the index is clamped afterwards: moving item 0 of three to index 3 leaves
    // two items, and the index becomes 2.
    if (const auto old = i->menu())
        if (const auto at = old->indexOf(i)) old->removeItem(*at);
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), i);
    // shared_from_this needs this menu to be owned by a shared_ptr already, as Menu::make
    // arranges.
    i->setMenu(shared_from_this());
    if (i->submenu()) i->submenu()->setSupermenu(shared_from_this());
}

void Menu::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    items_[index]->setMenu(nullptr);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Menu::removeAllItems() {
    while (!items_.empty()) removeItem(items_.size() - 1);
}

bool Menu::performActionForItem(std::size_t index) {
    const auto i = item(index);
    return i && i->performAction();
}

bool Menu::performKeyEquivalent(const std::string& characters, unsigned modifierFlags) {
    // Only these four modifiers are compared; other bits in the event's flags don't prevent a
    // match.
    constexpr unsigned relevant = shiftKey | controlKey | optionKey | commandKey;
    for (const auto& i : items_) {
        // Hidden items, and everything under them, take no key equivalents.
        if (i->isHidden) continue;
        // A submenu is searched before its item's own key equivalent, so the deeper match wins.
        if (i->submenu() && i->submenu()->performKeyEquivalent(characters, modifierFlags)) return true;
        if (!i->keyEquivalent.empty() && i->keyEquivalent == characters &&
            (i->keyEquivalentModifierMask & relevant) == (modifierFlags & relevant))
            return i->performAction();
    }
    return false;
}

}  // namespace platform
