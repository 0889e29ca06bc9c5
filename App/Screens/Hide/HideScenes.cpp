/*
 * Ties the hide screens' scene names to factories that build them in code. Each factory makes a
 * fresh object whenever it runs, so nothing is built during registration itself.
 */
#include "App/Screens/Hide/HideScenes.h"

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideAddLabelViewController.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::HideScenes {

void registerAll() {
    // Both storyboards get the same four names, so a lookup works the same whichever toolkit model
    // is in use.
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "HiddenOverViewViewController",
                                            [] { return std::make_shared<HiddenOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "HiddenHideViewController",
                                            [] { return std::make_shared<HiddenHideViewController>(); });
        // The window's 460 by 300 size equals the page the passcode screen lays out for itself;
        // change the two together.
        platform::Storyboard::registerScene(storyboard, "HideSetPasscodeWindowController", [] {
            return SceneLoader::windowScene<HideSetPasscodeWindowController, HideSetPasscodeViewController>(
                {420, 300, 460, 300});
        });
        platform::Storyboard::registerScene(storyboard, "HideWindowController", [] {
            return SceneLoader::windowScene<HideWindowController, HideAddLabelViewController>({440, 280, 380, 360});
        });
    }
    // Outside the loop, so the clearing runs once per call and not once per storyboard.
    HideService::cleanLeftovers();
}

}  // namespace sweepora::HideScenes
