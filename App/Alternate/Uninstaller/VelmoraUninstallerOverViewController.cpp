#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"

namespace sweepora {

ScanFlow::Parameters VelmoraUninstallerOverViewController::flowParameters() const {
    return {.pathUnits = pathUnits, .probes = [](int64_t) { return false; }};
}

void VelmoraUninstallerOverViewController::backAction() { VelmoraRouter::back(*this, "ToolKit"); }

int VelmoraUninstallerOverViewController::toolkitIndex(CleanWindowControllerProtocol* window) {
    if (!window || !window->featureInfo() || !window->modelInfo()) return -1;
    return static_cast<int>(window->featureInfo()->finder) - static_cast<int>(window->modelInfo()->featureInfo.size());
}

std::optional<VelmoraScanScreen::ResultScreen> VelmoraUninstallerOverViewController::resultScreen() const {
    const auto& results = VelmoraMainTabViewController::toolkitDetailTabDictIndex;
    const auto identifier = results.find(toolkitIndex(hostingWindow().get()));
    if (identifier == results.end()) return std::nullopt;
    return ResultScreen{VelmoraRouter::Storyboard::toolKit, identifier->second};
}

}  // namespace sweepora
