#include "App/Alternate/Toolkit/VelmoraToolkitScenes.h"

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::VelmoraToolkitScenes {

void registerAll() {
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::main),
                                        "VelmoraToolKitMainViewController",
                                        [] { return std::make_shared<VelmoraToolKitMainViewController>(); });
}

}  // namespace sweepora::VelmoraToolkitScenes
