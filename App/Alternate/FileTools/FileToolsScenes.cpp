/*
 * Ties scene identifiers to factory functions, all under the one storyboard name the router gives
 * for the tool kit. Registering builds no screen itself: a factory makes a new controller when it
 * is called. Plain pages are made directly, while windows go through SceneLoader::windowScene,
 * which pairs a window controller with the page it holds. An identifier has to match, letter for
 * letter, the one used to open the scene, odd spellings included.
 */
#include "App/Alternate/FileTools/FileToolsScenes.h"

#include "App/Alternate/FileTools/VelmoraCompressWindow.h"
#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"
#include "App/Alternate/FileTools/VelmoraExtractionWindow.h"
#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBOVerViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Ntfs/USBViewController.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::FileToolsScenes {

void registerAll() {
    const auto toolKit = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerOverViewController",
                                        [] { return std::make_shared<VelmoraFileManagerOverViewController>(); });
    // The second file manager page has its own identifier, so it can be opened apart from the
    // overview page.
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerWatchFileViewController",
                                        [] { return std::make_shared<VelmoraFileManagerWatchFileViewController>(); });
    platform::Storyboard::registerScene(toolKit, "VelmoraDecompresssionViewController",
                                        [] { return std::make_shared<VelmoraDecompresssionViewController>(); });
    // Each opening of an archive window makes a new one.
    platform::Storyboard::registerScene(toolKit, VelmoraDecompresssionViewController::extractionWindowIdentifier, [] {
        // The window takes its size from the page's own constant, so a change there reaches the
        // window too.
        return SceneLoader::windowScene<VelmoraDecompressionWindowController, VelmoraDecompressionSignleViewController>(
            {{520, 420}, VelmoraDecompressionSignleViewController::size});
    });
    platform::Storyboard::registerScene(toolKit, "VelmoraCompressWindowContoller", [] {
        // With the page's size of 460 by 210, the window's rectangle is {520, 420, 460, 210}.
        return SceneLoader::windowScene<VelmoraCompressWindowContoller, VelmoraCompressSingleViewViewController>(
            {{520, 420}, VelmoraCompressSingleViewViewController::size});
    });
    platform::Storyboard::registerScene(toolKit, "VelmoraUSBOVerViewController",
                                        [] { return std::make_shared<VelmoraUSBOVerViewController>(); });
    // The identifier is read from the overview controller's constant rather than typed again here.
    platform::Storyboard::registerScene(toolKit, VelmoraUSBOVerViewController::volumeWindowIdentifier, [] {
        return SceneLoader::windowScene<VelmoraUSBWindowController, VelmoraUSBViewController>({400, 280, 520, 360});
    });
}

}  // namespace sweepora::FileToolsScenes
