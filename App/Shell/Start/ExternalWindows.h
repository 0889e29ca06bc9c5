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

// The archive that the extraction window opens when it is shown: an existing regular file.
std::optional<std::string>& decompressionFiles();

// The file or folder that the compress window packs: the first item of the last service request.
std::optional<std::string>& compressFiles();

}  // namespace sweepora::ExternalWindows
