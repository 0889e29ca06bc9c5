/*
 * Walks through the hide feature once: from the home page to the overview, through the passcode
 * window to the hidden items page, and back. Screens are reached by their position among the
 * children of their parent, so the order of the tabs matters: 2 is the overview and 3 the hidden
 * items page. The steps build on each other through state that outlives a single screen, namely
 * the passcode in HideService and the shared passcode window, and cannot be reordered.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitMainWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

class HideRoad : public test::HideScreensFixture {};

// The hide feature's window from the home page to the hidden items page and back.
TEST_F(HideRoad, OverviewPasscodeHiddenItemsAndBack) {
    showMainWindow();
    selectModule(2);
    clickFeature(13);
    // The window is looked up under the number that was clicked; at() throws if the click opened
    // none.
    const auto window = std::dynamic_pointer_cast<ToolKitMainWindowController>(toolKitHome()->toolKitInitWindow.at(13));
    ASSERT_TRUE(window);
    // The root controller's second child holds the tabs. Its first child is the top bar, read
    // further down.
    const auto tabs = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(
        window->window()->contentViewController()->children().at(1));
    ASSERT_EQ(tabs->selectedTabViewItemIndex(), 2);
    const auto overview = std::dynamic_pointer_cast<HiddenOverViewViewController>(tabs->children().at(2));
    const auto page = std::dynamic_pointer_cast<HiddenHideViewController>(tabs->children().at(3));
    ASSERT_TRUE(overview && page);
    EXPECT_EQ(overview->titleTextField->attributedStringValue().attributes(0).paragraphStyle->alignment,
              platform::TextAlignment::left);
    EXPECT_EQ(overview->hideBtn->layer()->cornerRadius(), 20);
    EXPECT_EQ(overview->leftBtnBg->layer()->cornerRadius(), 20);

    // The button decides the kind as well as opening the window: the page reached after confirming
    // must stand on Encrypt.
    overview->encryptBtn->performClick();
    const auto passcodeWindow = HideSetPasscodeWindowController::windowController();
    ASSERT_TRUE(passcodeWindow);
    const auto screen = std::dynamic_pointer_cast<HideSetPasscodeViewController>(passcodeWindow->window()->contentViewController());
    screen->viewWillAppear();
    screen->fisrtEnterSercurePasscodeLabel->setStringValue("road passcode");
    screen->firstReenterSercurePasscodeLabel->setStringValue("road passcode");
    screen->confirmAction();
    // confirmAction returns before the key is made, and the answer comes back through the main
    // queue. Pumping that queue lets it arrive, with 30 seconds as the limit.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !screen->confirming(); }, std::chrono::seconds(30)));
    // Runs what is still queued on the main thread before the selected tab and the page are read.
    drainMain();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 3);
    EXPECT_EQ(page->currentKind, HideKind::Encrypt);
    EXPECT_FALSE(passcodeWindow->window()->isVisible());
    EXPECT_EQ(page->featureTextField->stringValue(), "Encrypt");

    // Coming back to the overview has the top bar name its module again.
    const auto bar = std::dynamic_pointer_cast<ToolKitTopViewController>(tabs->rootViewController()->children().at(0));
    ASSERT_TRUE(bar);
    const auto moduleTitle = bar->modelBtn.lock()->title();
    // A false title is planted first, so the comparison after going back proves that the title was
    // written again and not merely left untouched.
    bar->modelBtn.lock()->setTitle("stale");
    page->backAction();
    drainMain();
    EXPECT_EQ(bar->modelBtn.lock()->title(), moduleTitle);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 2);
    EXPECT_TRUE(page->back);
    EXPECT_EQ(tabs->rootViewController()->viewStatus.at("Hide"), ToolKitSuperViewController::statusEnum::overview);

    // Leaving the hidden items page keeps the passcode; it lasts until the window closes.
    EXPECT_TRUE(HideService::hasPassword());
    // Once the page's steps have answered (a key is kept until the step using it ends).
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !page->items.busy(); }, std::chrono::seconds(30)));
    window->window()->close();
    EXPECT_FALSE(HideService::hasPassword()) << "closing the hide window wipes the passcode";
}

}  // namespace
}  // namespace sweepora
