#include "App/Screens/Archive/ArchiveScenes.h"

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressSingleViewViewController.h"
#include "App/Screens/Archive/DecompressionSignleViewController.h"
#include "App/Screens/Archive/DecompressionViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::ArchiveScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"})
        platform::Storyboard::registerScene(storyboard, "DecompressionViewController",
                                            [] { return std::make_shared<DecompressionViewController>(); });
    // Each opening makes a new window, which reads its item when its page is made.
    platform::Storyboard::registerScene("proToolKitModel", "DecompressionWindowController", [] {
        return SceneLoader::windowScene<DecompressionWindowController, DecompressionSignleViewController>(
            {520, 420, 420, 200});
    });
    platform::Storyboard::registerScene("proToolKitModel", "CompressWindowContoller", [] {
        return SceneLoader::windowScene<CompressWindowContoller, CompressSingleViewViewController>({520, 420, 420, 200});
    });
}

}  // namespace sweepora::ArchiveScenes
