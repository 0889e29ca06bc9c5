#pragma once
#include <QMenu>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/AppKit/ModalHost.h"

namespace platform {

// The menu a pop-up button shows for `menu`, in the menu's appearance when it has one; `actions`
// gets the items' actions in item order.
std::unique_ptr<QMenu> popUpMenu(const Menu& menu, std::vector<QAction*>& actions);

// Asks the user with Qt's own dialogs: a message box for alerts, a file dialog for open panels
// and a menu at the pointer for pop-up buttons.
std::optional<ModalHost::Answer> askWithQtDialogs(const ModalHost::Request& request);

}  // namespace platform
