#include "App/Alternate/FileTools/FileToolsScenes.h"

#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::FileToolsScenes {

void registerAll() {
    const auto toolKit = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerOverViewController",
                                        [] { return std::make_shared<VelmoraFileManagerOverViewController>(); });
    platform::Storyboard::registerScene(toolKit, "VelmoraFileManagerWatchFileViewController",
                                        [] { return std::make_shared<VelmoraFileManagerWatchFileViewController>(); });
}

}  // namespace sweepora::FileToolsScenes
