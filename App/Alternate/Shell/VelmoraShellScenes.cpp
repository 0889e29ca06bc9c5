/*
 * Assembles the window's controller tree in code and registers a factory for it as a storyboard
 * scene. The module pages go into a tab container, the container into a main page, that page and
 * the home page into the bottom tabs, and those tabs with the top bar into the root. Each call of
 * the factory builds a new tree.
 */
#include "App/Alternate/Shell/VelmoraShellScenes.h"

#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"
#include "App/Alternate/Shell/VelmoraHomeViewController.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraMainViewController.h"
#include "App/Alternate/Shell/VelmoraRootMainViewController.h"
#include "App/Alternate/Shell/VelmoraRootMainWindowController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Shell/VelmoraTopMainViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::VelmoraShellScenes {

namespace {

std::shared_ptr<platform::Responder> mainWindow(const std::string& storyboard) {
    auto container = std::make_shared<VelmoraMainTabViewController>();
    // The order fixes the child indexes: status 0, clean 1, tool kit 2. Screens opened later
    // through the router are appended after these.
    for (const char* page :
         {"VelmoraStatusMainViewController", "VelmoraCleanMainViewController", "VelmoraToolKitMainViewController"})
        container->addChildTab(SceneLoader::pageOrEmpty(storyboard, page));
    auto main = std::make_shared<VelmoraMainViewController>();
    main->addChild(container);
    auto pages = std::make_shared<VelmoraBottomTabViewController>();
    pages->addChildTab(std::make_shared<VelmoraHomeViewController>());
    pages->addChildTab(main);
    auto root = std::make_shared<VelmoraRootMainViewController>();
    // The bar has to be added before the pages, because the root lays out its children by
    // position.
    root->addChild(std::make_shared<VelmoraTopMainViewController>());
    root->addChild(pages);

    return SceneLoader::windowScene<VelmoraRootMainWindowController>(root, {{200, 120}, VelmoraLayout::windowSize},
                                                                     "RootMainWindowController");
}

}  // namespace

void registerAll() {
    const auto storyboard = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::main);
    // The name is captured by value, since the factory outlives this call.
    platform::Storyboard::registerScene(storyboard, "RootMainWindowController",
                                        [storyboard] { return mainWindow(storyboard); });
}

}  // namespace sweepora::VelmoraShellScenes
