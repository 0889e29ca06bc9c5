// The application side of the window road test: opens System Junk from the Clean page, scans the
// folders it is given (the root of category i is argument i), ticks everything, cleans through the
// window and prints what the result screen lists afterwards and its "Cleaned" text.
#include <chrono>
#include <iostream>
#include <string>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Clean/Window/CleanScreens.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/Start/ShellScenes.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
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

// Every step that can stop the run returns through fail with its own message, so the output tells
// how far the window got before it stopped.
int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: driver <folder>...");
    platform::QtBackend::install();
    ShellScenes::registerAll();
    CleanScreens::registerAll();

    // The feature is clicked by the index 0 and its window is then looked up under that same key,
    // so the two numbers have to change together.
    const auto home = testsupport::driver::showHomePage<BottomProCleanMainViewController>(1);
    if (!home) return fail("no Clean page");
    testsupport::driver::clickFeature(*home, 0);
    const auto found = home->cleanInitWindow.find(0);
    if (found == home->cleanInitWindow.end()) return fail("no System Junk window");
    const auto link = found->second;
    auto& feature = *link->featureInfo();
    // The categories' own folders are dropped first, so the scan is given the folders from the
    // command line. With two arguments, argv[1] becomes the root of category 0 and argv[2] that of
    // category 1. Later categories stay empty, and arguments beyond the last category are ignored.
    for (auto& category : feature.categoryURL) category.url.clear();
    for (int i = 1; i < argc && static_cast<std::size_t>(i - 1) < feature.categoryURL.size(); ++i)
        feature.categoryURL[static_cast<std::size_t>(i - 1)].url.push_back(
            {1, platform::URL::fileURLWithPath(std::string(argv[i]) + "/"), "Folder"});
    const auto window = link->windowController()->window();
    pumpUntil([] { return false; }, 0);

    const auto content = window->contentViewController();
    const auto pages = std::dynamic_pointer_cast<CleanBottomTabViewController>(content->children().at(1));
    const auto scan = std::dynamic_pointer_cast<ScanViewController>(pages->child(0));
    // One button serves two steps: this click starts the scan, and the second one, made once the
    // flow is finished, leads to the result page at tab 1.
    platform::EventSimulator::click(*scan->scanBtn.lock());
    if (!pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; })) return fail("scan");
    platform::EventSimulator::click(*scan->scanBtn.lock());
    const auto result = std::dynamic_pointer_cast<SystemJunkDetailViewController>(pages->child(1));
    // The selected tab alone is not enough: the outline must exist too before the ticking below
    // starts.
    if (!pumpUntil([&] { return pages->selectedTabViewItemIndex() == 1 && result->detailOutlineDD; })) return fail("view");

    // The state is set before the action is called directly, so the action runs with the button
    // already on.
    result->leftCategoryBtn.lock()->setState(platform::stateOn);
    result->leftCategoryAction();
    // The modal's button is chosen before the clean is clicked, since the session has to be busy
    // as soon as that click returns.
    platform::ModalHost::shared().pressButton(0);
    platform::EventSimulator::click(*result->cleanBtn.lock());
    // Without this check a clean that never started would satisfy the next wait at once and look
    // like one that had ended.
    if (!result->session().isBusy()) return fail("clean did not start");
    if (!pumpUntil([&] { return !result->session().isBusy(); })) return fail("clean did not end");

    // What the feature still lists after the clean. The road test expects no such row, and a
    // "Cleaned 5 KB" text for its files of 2000 and 3000 bytes.
    for (const auto& category : link->featureInfo()->categoryInfo)
        for (const auto& item : category.details) std::cout << "row " << item->url.path() << std::endl;
    std::cout << result->cleanSizeTextField.lock()->stringValue() << std::endl;
    std::cout << "done" << std::endl;
    platform::QtBackend::uninstall();
    return 0;
}
