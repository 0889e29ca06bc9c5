#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/MenuItem.h"

namespace platform {

class Menu : public std::enable_shared_from_this<Menu> {
public:
    explicit Menu(std::string title = {}) : title(std::move(title)) {}
    static std::shared_ptr<Menu> make(std::string title = {}) { return std::make_shared<Menu>(std::move(title)); }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    std::size_t numberOfItems() const { return items_.size(); }
    std::shared_ptr<MenuItem> item(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    std::shared_ptr<MenuItem> item(const std::string& title) const;
    std::shared_ptr<MenuItem> itemWithTag(int tag) const;
    std::optional<std::size_t> indexOf(const std::shared_ptr<MenuItem>& item) const;

    void addItem(const std::shared_ptr<MenuItem>& item);
    std::shared_ptr<MenuItem> addItem(std::string title, MenuItem::Action action = {}, std::string keyEquivalent = {});
    void insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();

    // Sends the action of the item at `index`, as choosing it does.
    bool performActionForItem(std::size_t index);
    // A key equivalent matching the event's characters and modifiers, searched through submenus.
    bool performKeyEquivalent(const std::string& characters, unsigned modifierFlags);

    std::shared_ptr<Menu> supermenu() const { return supermenu_.lock(); }
    void setSupermenu(const std::shared_ptr<Menu>& menu) { supermenu_ = menu; }

    std::string title;
    bool autoenablesItems = true;
    // The look the menu is shown in; none follows the application.
    std::optional<Appearance> appearance;

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::weak_ptr<Menu> supermenu_;
};

}  // namespace platform
