/*
 * Registers a factory that makes a new dashboard on each call. The shell's container looks the
 * page up by this name, so registration must come before the window is built.
 */
#include "App/Alternate/Status/VelmoraStatusScenes.h"

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Status/VelmoraStatusMainViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::VelmoraStatusScenes {

void registerAll() {
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::main),
                                        "VelmoraStatusMainViewController",
                                        [] { return std::make_shared<VelmoraStatusMainViewController>(); });
}

}  // namespace sweepora::VelmoraStatusScenes
