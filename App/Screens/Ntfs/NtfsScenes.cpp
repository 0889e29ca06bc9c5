/*
 * Registers the NTFS tool's scenes under both toolkit storyboards: two pages made directly, and
 * two windows made through the scene loader. Each factory runs when its scene is asked for, so
 * registering builds no controller.
 */
#include "App/Screens/Ntfs/NtfsScenes.h"

#include "App/Screens/Ntfs/USBDetailViewController.h"
#include "App/Screens/Ntfs/USBGuideViewController.h"
#include "App/Screens/Ntfs/USBOverViewViewController.h"
#include "App/Screens/Ntfs/USBViewController.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::NtfsScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "USBOverViewViewController",
                                            [] { return std::make_shared<USBOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "USBDetailViewController",
                                            [] { return std::make_shared<USBDetailViewController>(); });
        // A window scene names two types, the window controller and the page controller it shows,
        // together with the window's rectangle: here 480 by 320, and 420 by 260 for the guide.
        platform::Storyboard::registerScene(storyboard, "USBWindowController", [] {
            return SceneLoader::windowScene<USBWindowController, USBViewController>({420, 300, 480, 320});
        });
        platform::Storyboard::registerScene(storyboard, "USBGuideWindowController", [] {
            return SceneLoader::windowScene<USBGuideWindowController, USBGuideViewController>({460, 330, 420, 260});
        });
    }
}

}  // namespace sweepora::NtfsScenes
