#pragma once
#include <QKeySequence>
#include <string>

class QMenu;
class QMenuBar;

namespace platform {

class Menu;
class MenuItem;

// The view layer's menus as Qt menus: titles, separators, submenus, enabled and hidden items, check
// marks for items that are on, and key equivalents as shortcuts (Control stands for Command).
// Choosing an action sends the item's action.
class QtMenus {
public:
    // Empty when the item has no key equivalent Qt can type.
    static QKeySequence shortcut(const MenuItem& item);
    // Replaces what `target` holds with the menu's items; old submenus are deleted later, as one
    // of them may be what is being chosen from.
    static void fill(QMenu& target, const Menu& menu);
    // One Qt menu for each item of `menu` that has a submenu.
    static void fill(QMenuBar& target, const Menu& menu);
    // Differs whenever what fill() shows would differ.
    static std::string signature(const Menu& menu);
};

}  // namespace platform
