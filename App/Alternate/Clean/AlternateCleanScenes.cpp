/*
 * Makes the alternate skin's clean screens known to the storyboard layer, so that they can be
 * built by storyboard name and scene identifier. Registering hands over a factory for each scene
 * and creates no screen itself.
 */
#include "App/Alternate/Clean/AlternateCleanScenes.h"

#include "App/Alternate/Clean/VelmoraCleanConcisionScanViewController.h"
#include "App/Alternate/Clean/VelmoraCleanMainViewController.h"
#include "App/Alternate/Clean/VelmoraCleanScanViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::AlternateCleanScenes {

void registerAll() {
    // The scene name has to match the identifier a caller asks for, letter by letter.
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::main),
                                        "VelmoraCleanMainViewController",
                                        [] { return std::make_shared<VelmoraCleanMainViewController>(); });
    // Both scan scenes share this storyboard name, read from the router for the running brand.
    const auto clean = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::clean);
    platform::Storyboard::registerScene(clean, "VelmoraCleanScanViewController",
                                        [] { return std::make_shared<VelmoraCleanScanViewController>(); });
    platform::Storyboard::registerScene(clean, "VelmoraCleanConcisionScanViewController",
                                        [] { return std::make_shared<VelmoraCleanConcisionScanViewController>(); });
}

}  // namespace sweepora::AlternateCleanScenes
