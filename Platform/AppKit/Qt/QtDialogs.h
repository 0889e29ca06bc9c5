#pragma once
#include <optional>

#include "Platform/AppKit/ModalHost.h"

namespace platform {

// Asks the user with Qt's own dialogs: a message box for alerts, a file dialog for open panels
// and a menu at the pointer for pop-up buttons.
std::optional<ModalHost::Answer> askWithQtDialogs(const ModalHost::Request& request);

}  // namespace platform
