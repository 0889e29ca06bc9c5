#pragma once
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/ModalHost.h"

namespace platform {

// The dialogs Qt asks with, each in the look its question carries (`Alert::appearance`,
// `OpenPanel::appearance`, `Menu::appearance`) when it has one.

// Qt's colours for what Qt draws in `appearance` (dialogs, menus, the menu bar): the named colours.
QPalette paletteIn(const Appearance& appearance);
// The message box for `alert`; `buttons` gets its buttons in the alert's order.
std::unique_ptr<QMessageBox> messageBox(const Alert& alert, std::vector<QPushButton*>& buttons);
// The file dialog for `panel`.
std::unique_ptr<QFileDialog> fileDialog(const OpenPanel& panel);
// The menu a pop-up button shows for `menu`; `actions` gets the items' actions in item order.
std::unique_ptr<QMenu> popUpMenu(const Menu& menu, std::vector<QAction*>& actions);

// Asks the user with Qt's own dialogs: a message box for alerts, a file dialog for open panels
// and a menu at the pointer for pop-up buttons.
std::optional<ModalHost::Answer> askWithQtDialogs(const ModalHost::Request& request);

}  // namespace platform
