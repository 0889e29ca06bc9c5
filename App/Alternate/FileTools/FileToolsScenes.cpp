#include "App/Alternate/FileTools/FileToolsScenes.h"

#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBOVerViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressSingleViewViewController.h"
#include "App/Screens/Archive/DecompressionSignleViewController.h"
#include "App/Screens/Ntfs/USBViewController.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::FileToolsScenes {

void registerAll() {
    const auto toolKit = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerOverViewController",
                                        [] { return std::make_shared<VelmoraFileManagerOverViewController>(); });
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerWatchFileViewController",
                                        [] { return std::make_shared<VelmoraFileManagerWatchFileViewController>(); });
    platform::Storyboard::registerScene(toolKit, "VelmoraDecompresssionViewController",
                                        [] { return std::make_shared<VelmoraDecompresssionViewController>(); });
    // The archive windows are the standard skin's: each opening makes a new one.
    platform::Storyboard::registerScene(toolKit, VelmoraDecompresssionViewController::extractionWindowIdentifier, [] {
        return SceneLoader::windowScene<DecompressionWindowController, DecompressionSignleViewController>(
            {520, 420, 420, 200});
    });
    platform::Storyboard::registerScene(toolKit, "VelmoraCompressWindowContoller", [] {
        return SceneLoader::windowScene<CompressWindowContoller, CompressSingleViewViewController>({520, 420, 420, 200});
    });
    platform::Storyboard::registerScene(toolKit, "VelmoraUSBOVerViewController",
                                        [] { return std::make_shared<VelmoraUSBOVerViewController>(); });
    platform::Storyboard::registerScene(toolKit, VelmoraUSBOVerViewController::volumeWindowIdentifier, [] {
        return SceneLoader::windowScene<VelmoraUSBWindowController, VelmoraUSBViewController>({400, 280, 520, 360});
    });
}

}  // namespace sweepora::FileToolsScenes
