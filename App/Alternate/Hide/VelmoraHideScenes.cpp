/*
 * Ties three identifiers of the toolkit storyboard to factories that build their controllers in
 * code, so a lookup by storyboard and identifier ends in one of these lambdas. registerAll must
 * run before the first of these scenes is asked for. Two factories give a bare view controller,
 * the third a window controller with its content.
 */
#include "App/Alternate/Hide/VelmoraHideScenes.h"

#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"
#include "App/Alternate/Hide/VelmoraHiddenOverViewController.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeWindowController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::VelmoraHideScenes {

void registerAll() {
    const auto toolKit = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit);
    platform::Storyboard::registerScene(toolKit, "VelmoraHiddenOverViewController",
                                        [] { return std::make_shared<VelmoraHiddenOverViewController>(); });
    platform::Storyboard::registerScene(toolKit, "VelmoraHiddenHideViewController",
                                        [] { return std::make_shared<VelmoraHiddenHideViewController>(); });
    // The window takes its content size from the screen's own screenSize, the constant loadView
    // lays its frames out by, so the two stay in step.
    platform::Storyboard::registerScene(toolKit, "VelmoraHideSetPasscodeWindowController", [] {
        return SceneLoader::windowScene<VelmoraHideSetPasscodeWindowController, VelmoraHideSetPasscodeViewController>(
            {{420, 300}, VelmoraHideSetPasscodeViewController::screenSize});
    });
}

}  // namespace sweepora::VelmoraHideScenes
