#pragma once
#include <functional>
#include <string>

namespace platform::FileManagerReveal {

// Asks the desktop's file manager over the session bus to show `path` selected
// (org.freedesktop.FileManager1 ShowItems) without waiting for its answer; without one, opens the
// folder that holds it. `shown` comes once, on the GUI thread. GUI thread.
void reveal(const std::string& path, std::function<void(bool shown)> shown);

}  // namespace platform::FileManagerReveal
