#pragma once
#include <string>

namespace platform::FileManagerReveal {

// Asks the desktop's file manager over the session bus to show `path` selected
// (org.freedesktop.FileManager1 ShowItems); without one, opens the folder that holds it.
bool reveal(const std::string& path);

}  // namespace platform::FileManagerReveal
