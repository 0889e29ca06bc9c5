#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {
class WindowController;
}

namespace sweepora::ExternalWindows {

// The alternate skin's main window controller, recorded by that window when it has loaded.
std::shared_ptr<platform::WindowController>& alternateMainWindowController();

// The archive of the next extraction window, which takes it when its page is made.
std::optional<std::string>& decompressionFiles();

// The file or folder of the next compress window (the first item of the last service request),
// taken the same way.
std::optional<std::string>& compressFiles();

}  // namespace sweepora::ExternalWindows
