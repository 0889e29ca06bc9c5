/*
 * Describes one menu entry: its texts, key equivalent, state and action, with an optional submenu.
 * A menu owns its items and an item owns its submenu, while the links back up are weak, so a menu
 * tree holds no ownership cycle. Menu keeps the upward link current through setMenu as items come
 * and go.
 */
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/Event.h"

namespace platform {

// Forward declarations are enough for the pointers here, and Menu.h itself includes this header.
class Image;
class Menu;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    using Action = std::function<void(MenuItem& sender)>;

    explicit MenuItem(std::string title = {}, Action action = {}, std::string keyEquivalent = {})
        : title(std::move(title)), action(std::move(action)), keyEquivalent(std::move(keyEquivalent)) {}
    static std::shared_ptr<MenuItem> make(std::string title, Action action = {}, std::string keyEquivalent = {}) {
        return std::make_shared<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
    }
    static std::shared_ptr<MenuItem> separatorItem();

    bool isSeparatorItem() const { return separator_; }
    std::shared_ptr<Menu> menu() const { return menu_.lock(); }
    std::shared_ptr<Menu> submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    bool hasSubmenu() const { return submenu_ != nullptr; }

    // Sends the action when the item is enabled and has one; true when it was sent.
    bool performAction();

    std::string title;
    std::optional<AttributedString> attributedTitle;
    // An empty function is allowed; performAction then returns false.
    Action action;
    std::string keyEquivalent;
    // Command, as in AppKit, unless the item says otherwise.
    unsigned keyEquivalentModifierMask = commandKey;
    int tag = 0;
    int state = stateOff;
    bool isEnabled = true;
    bool isHidden = false;
    std::shared_ptr<Image> image;
    std::any representedObject;
    std::string identifier;

    // For Menu.
    void setMenu(const std::shared_ptr<Menu>& menu) { menu_ = menu; }

private:
    bool separator_ = false;
    // Weak, so menu() gives null once the owning menu is gone.
    std::weak_ptr<Menu> menu_;
    std::shared_ptr<Menu> submenu_;
};

}  // namespace platform
