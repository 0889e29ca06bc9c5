#include "App/Shell/Start/RARService.h"

#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

const std::string RARService::createRARService = "CreateRAR";

void RARService::CreateRAR(const std::vector<std::string>& fileNames) {
    if (fileNames.empty()) return;
    ExternalWindows::compressFiles() = fileNames.front();
    AppDelegate::showMainWindow = false;
    // Every request opens a window of its own.
    if (const auto controller =
            SceneLoader::instantiateAs<platform::WindowController>(scenes_.storyboard, scenes_.compress))
        controller->showWindow();
}

}  // namespace sweepora
