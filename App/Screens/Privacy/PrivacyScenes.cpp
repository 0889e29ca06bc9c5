/*
 * Ties the scene names of the two privacy pages to functions that build their controllers, so
 * registering creates no page yet.
 */
#include "App/Screens/Privacy/PrivacyScenes.h"

#include "App/Screens/Privacy/PrivacyOverViewViewController.h"
#include "App/Screens/Privacy/PrivateDetailViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::PrivacyScenes {

void registerAll() {
    // Both storyboards get the same two classes under the same names, so a change here reaches
    // both.
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        platform::Storyboard::registerScene(storyboard, "PrivacyOverViewViewController",
                                            [] { return std::make_shared<PrivacyOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "PrivateDetailViewController",
                                            [] { return std::make_shared<PrivateDetailViewController>(); });
    }
}

}  // namespace sweepora::PrivacyScenes
