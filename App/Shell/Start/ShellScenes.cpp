#include "App/Shell/Start/ShellScenes.h"

#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/MainWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitMainWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::ShellScenes {

namespace {

template <typename Container, typename Page>
std::shared_ptr<Container> moduleContainer() {
    auto container = std::make_shared<Container>();
    container->addChildTab(std::make_shared<Page>());  // "regular"
    container->addChildTab(std::make_shared<Page>());  // "pro"
    return container;
}

std::shared_ptr<platform::Responder> mainWindow() {
    auto pages = std::make_shared<BottomTabViewController>();
    pages->addChildTab(SceneLoader::pageOrEmpty("Main", "BottomStatusMainViewController"));
    pages->addChildTab(moduleContainer<BottomCleanMainTabView, BottomProCleanMainViewController>());
    pages->addChildTab(moduleContainer<BottomToolKitTabView, BottomProToolKitMainController>());
    auto root = std::make_shared<RootMainViewController>();
    root->addChild(std::make_shared<TopMainViewController>());
    root->addChild(pages);
    return SceneLoader::windowScene<RootMainWindowController>(root, {220, 140, 980, 640}, "RootMainWindowController");
}

std::shared_ptr<platform::Responder> cleanWindow(const std::string& storyboard) {
    return SceneLoader::windowScene<MainWindowController>(
        SceneLoader::pageOrEmpty(storyboard, "CleanRootViewController"), {260, 160, 900, 600});
}

std::shared_ptr<platform::Responder> toolKitWindow(const std::string& storyboard) {
    auto pages = std::make_shared<ToolKitBottomViewTabViewController>();
    for (const auto& identifier : ToolKitBottomViewTabViewController::screenIdentifiers())
        pages->addChildTab(SceneLoader::pageOrEmpty(storyboard, identifier));
    auto root = std::make_shared<ToolKitRootViewController>();
    root->addChild(std::make_shared<ToolKitTopViewController>());
    root->addChild(pages);
    return SceneLoader::windowScene<ToolKitMainWindowController>(root, {260, 160, 900, 600});
}

}  // namespace

void registerAll() {
    platform::Storyboard::registerScene("Main", "RootMainWindowController", mainWindow);
    for (const std::string storyboard : {"proCleanModel", "regularCleanModel"})
        platform::Storyboard::registerScene(storyboard, "MainWindowController",
                                            [storyboard] { return cleanWindow(storyboard); });
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"})
        platform::Storyboard::registerScene(storyboard, "ToolKitMainWindowController",
                                            [storyboard] { return toolKitWindow(storyboard); });
}

}  // namespace sweepora::ShellScenes
