// The application side of the uninstaller's road test: opens the Uninstaller from the ToolKit page,
// scans, views, ticks every application with its leftovers, cleans through the result page and
// prints what the page lists afterwards and its "Cleaned" text.
#include <chrono>
#include <iostream>
#include <string>

#include "App/Screens/Clean/Window/CleanScreens.h"
#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"
#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"
#include "App/Screens/Uninstaller/UninstallerScenes.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/Start/ShellScenes.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/DriverLoop.h"

namespace {

using namespace sweepora;

using testsupport::driver::fail;
using testsupport::driver::pumpUntil;

}  // namespace

// It takes no folders: what gets listed depends on what the scan finds in the surroundings the
// process is started in.
int main() {
    platform::QtBackend::install();
    ShellScenes::registerAll();
    CleanScreens::registerAll();
    UninstallerScenes::registerAll();

    const auto home = testsupport::driver::showHomePage<BottomProToolKitMainController>(2);
    if (!home) return fail("no ToolKit page");
    // The value 8 is both the feature clicked and the key its window is found under, so both uses
    // must stay equal.
    testsupport::driver::clickFeature(*home, 8);
    const auto found = home->toolKitInitWindow.find(8);
    if (found == home->toolKitInitWindow.end()) return fail("no Uninstaller window");
    const auto window = found->second->windowController()->window();
    pumpUntil([] { return false; }, 0);

    const auto pages =
        std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(window->contentViewController()->children().at(1));
    // The positions 9 and 10 among the children are also the tab indexes waited for below, so a
    // page inserted before them shifts both the casts and the waits.
    const auto scan = std::dynamic_pointer_cast<UninstallerScanOverViewController>(pages->children().at(9));
    const auto result = std::dynamic_pointer_cast<UninstallerDetailViewController>(pages->children().at(10));
    // The scan button is clicked only once its page is the selected one; the click after the
    // finished scan then moves on to tab 10.
    if (!pumpUntil([&] { return pages->selectedTabViewItemIndex() == 9; })) return fail("no scan page");
    platform::EventSimulator::click(*scan->scanBtn.lock());
    if (!pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; })) return fail("scan");
    platform::EventSimulator::click(*scan->scanBtn.lock());
    if (!pumpUntil([&] { return pages->selectedTabViewItemIndex() == 10 && result->detailOutlineDD; }))
        return fail("view");
    // Printed before the clean, while the found items are still listed. An item the user cannot
    // modify gets the " (helper)" suffix, which the road test matches to the letter: the
    // root-owned autostart entry has to appear as "found", its path and that suffix.
    for (const auto& category : found->second->featureInfo()->categoryInfo)
        for (const auto& item : category.details)
            std::cout << "found " << item->url.path() << (item->canModify ? "" : " (helper)") << std::endl;

    result->leftCategoryBtn.lock()->setState(platform::stateOn);
    result->leftCategoryAction();
    // Button 0 is pressed ahead of the click on the clean button, because the busy check follows
    // that click with no wait between them.
    platform::ModalHost::shared().pressButton(0);
    platform::EventSimulator::click(*result->cleanBtn.lock());
    if (!result->session().isBusy()) return fail("clean did not start");
    // The session turning idle marks the end of the clean; the list and the size text are read
    // only after that.
    if (!pumpUntil([&] { return !result->session().isBusy(); })) return fail("clean did not end");

    // The feature info is fetched anew, so these are the rows left after the clean. For the road
    // test there should be none, while the text below reads "Cleaned 4 KB" for 3000 + 500 + 700 +
    // 200 = 4400 bytes.
    for (const auto& category : found->second->featureInfo()->categoryInfo)
        for (const auto& item : category.details) std::cout << "row " << item->url.path() << std::endl;
    std::cout << result->cleanSizeTextField.lock()->stringValue() << std::endl;
    std::cout << "done" << std::endl;
    // "done" is printed before the backend is taken down, so it vouches for the steps above and
    // not for the teardown.
    platform::QtBackend::uninstall();
    return 0;
}
