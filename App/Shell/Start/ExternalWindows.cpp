#include "App/Shell/Start/ExternalWindows.h"

namespace sweepora::ExternalWindows {

std::shared_ptr<platform::WindowController>& alternateMainWindowController() {
    static std::shared_ptr<platform::WindowController> controller;
    return controller;
}

std::optional<std::string>& decompressionFiles() {
    static std::optional<std::string> path;
    return path;
}

std::optional<std::string>& compressFiles() {
    static std::optional<std::string> path;
    return path;
}

}  // namespace sweepora::ExternalWindows
