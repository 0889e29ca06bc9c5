/*
 * Links an item to its submenu and sends its action, passing the item itself as the sender.
 */
#include "Platform/AppKit/MenuItem.h"

#include "Platform/AppKit/Menu.h"

namespace platform {

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    item->separator_ = true;
    item->isEnabled = false;
    return item;
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu) {
    if (submenu_) submenu_->setSupermenu(nullptr);
    submenu_ = std::move(submenu);
    // This is null while the item is in no menu; Menu::insertItem sets the link once the item is
    // added.
    if (submenu_) submenu_->setSupermenu(menu());
}

bool MenuItem::performAction() {
    if (!isEnabled || !action) return false;
    action(*this);
    return true;
}

}  // namespace platform
