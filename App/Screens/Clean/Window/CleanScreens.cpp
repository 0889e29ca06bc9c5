/*
 * Builds the scenes of the clean feature windows and hands them to the storyboard registry as
 * factories. `registerAll` only registers; the page tree itself is put together in `cleanRoot`,
 * which makes a fresh root page, top bar and set of tabs at each call, so no two windows share a
 * page. The settings scenes go through `settingsWindow`, which pairs a window controller with its
 * content page.
 */
#include "App/Screens/Clean/Window/CleanScreens.h"

#include "App/Screens/Clean/Detail/FoldingResultScreen.h"
#include "App/Screens/Clean/Detail/OlderJunkDetailViewController.h"
#include "App/Screens/Clean/Finders/DuplicateDetailViewController.h"
#include "App/Screens/Clean/Finders/LargeAndOldFileDetailViewController.h"
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Settings/ConfigureViewController.h"
#include "App/Screens/Clean/Settings/ConfigureWindowController.h"
#include "App/Screens/Clean/Similar/SimilarDetailViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Screens/Clean/Window/TopViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::CleanScreens {

namespace {

// The order of the `addChildTab` calls fixes the tab indices that transitions use, so a new page
// belongs at the end.
std::shared_ptr<platform::Responder> cleanRoot() {
    auto pages = std::make_shared<CleanBottomTabViewController>();
    pages->addChildTab(std::make_shared<ScanViewController>());
    // The junk result screen folds the top bar away while it is shown, as the finders' do; the
    // screens built on it elsewhere fold or keep their window's bar themselves.
    pages->addChildTab(std::make_shared<FoldingResultScreen>());
    // Two empty pages hold indices 2 and 3; without them the single-total scan page would slide
    // from 4 to 2 and the finders' screens from 5 to 7 down to 3 to 5.
    pages->addChildTab(std::make_shared<platform::ViewController>());
    pages->addChildTab(std::make_shared<platform::ViewController>());
    pages->addChildTab(std::make_shared<ConcisionScanViewController>());
    pages->addChildTab(std::make_shared<DuplicateDetailViewController>());
    pages->addChildTab(std::make_shared<LargeAndOldFileDetailViewController>());
    pages->addChildTab(std::make_shared<SimilarDetailViewController>());
    auto root = std::make_shared<CleanRootViewController>();
    // The bar must be added before the tabs: the root page's `loadView` puts child 0 in the
    // 70-point top pane and child 1 in the space below.
    root->addChild(std::make_shared<TopViewController>());
    root->addChild(pages);
    return root;
}

// Each pair of types yields a separate function without parameters, which can be registered as a
// factory just as `cleanRoot` is.
template <typename Controller, typename Content>
std::shared_ptr<platform::Responder> settingsWindow() {
    return SceneLoader::windowScene<Controller, Content>({0, 0, 440, 240});
}

}  // namespace

void registerAll() {
    platform::Storyboard::registerScene(
        "Main", "DuplicateConfigureWindowController",
        settingsWindow<DuplicateConfigureWindowController, DuplicateConfigureViewController>);
    platform::Storyboard::registerScene("Main", "SimilarConfigureWindowController",
                                        settingsWindow<SimilarConfigureWindowController, SimilarConfigureViewController>);
    // Both editions get the same factories under the same scene names, so only the storyboard name
    // tells them apart.
    for (const std::string storyboard : {"proCleanModel", "regularCleanModel"}) {
        platform::Storyboard::registerScene(storyboard, "CleanRootViewController", cleanRoot);
        // The older result screens: nothing routes to them; a layout may place them.
        platform::Storyboard::registerScene(storyboard, "iPhotoJunkDetailViewController",
                                            [] { return std::make_shared<iPhotoJunkDetailViewController>(); });
        platform::Storyboard::registerScene(storyboard, "EmailJunkDetailViewController",
                                            [] { return std::make_shared<EmailJunkDetailViewController>(); });
    }
}

}  // namespace sweepora::CleanScreens
