/*
 * Exercises the main window: its top bar, one tab per module and the home pages inside them.
 * Module buttons and swipes end in the same switch, which is queued on the main thread, so the
 * queue must be drained before the selected page is checked. A click on a home-page button makes
 * or reshows a feature window and writes a usage event. The module table is shared by the whole
 * process, so tests that change a module's edition put it back. Appearance and language changes
 * are followed from the window or service to the page on screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Model/Modules.h"
#include "App/Shell/FeatureWindow/MainWindowController.h"
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/UI/Analytics/AnalyticsEvent.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

using MainWindowTest = test::ShellFixture;
using test::swipe;

// Checks the state straight after showing: the first module is selected, so its underline alone is
// visible and tab 0 is open.
TEST_F(MainWindowTest, TitlelessWindowWithTopBarAndOneTabPerModule) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->titleVisible);
    EXPECT_TRUE(window->isMovableByWindowBackground);
    EXPECT_TRUE(window->titlebarAppearsTransparent);
    EXPECT_DOUBLE_EQ(window->alphaValue, 0.988);
    EXPECT_TRUE(window->styleMask() & platform::windowStyleFullSizeContentView);
    EXPECT_EQ(window->identifier, "RootMainWindowController");
    const auto top = topBar();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->btnArray.size(), 3u);
    EXPECT_FALSE(top->btnArray.at(0).underline->isHidden());
    EXPECT_TRUE(top->btnArray.at(1).underline->isHidden());
    EXPECT_EQ(modulePages()->children().size(), 3u);
    EXPECT_EQ(modulePages()->selectedTabViewItemIndex(), 0);
}

TEST_F(MainWindowTest, ModuleButtonsAndSwipesSwitchPagesWithTheEditionsChild) {
    showMainWindow();
    const auto top = topBar();
    const auto pages = modulePages();
    // Module 0 is already selected. Had this click started a switch, the last transition would be
    // a slide after the queue was drained.
    top->btnArray.at(0).button->performClick();
    drainMain();
    EXPECT_EQ(pages->lastTransitionOptions(), platform::transitionNone) << "the selected module's button does nothing";
    top->btnArray.at(1).button->performClick();
    EXPECT_EQ(top->currentBtnFinder, 0) << "the switch is deferred to the main queue";
    drainMain();
    EXPECT_EQ(top->currentBtnFinder, 1);
    EXPECT_EQ(pages->selectedTabViewItemIndex(), 1);
    // Going to a higher index slides left, going to a lower one slides right.
    EXPECT_EQ(pages->lastTransitionOptions(), platform::transitionSlideLeft);
    EXPECT_FALSE(top->btnArray.at(1).underline->isHidden());
    EXPECT_TRUE(top->btnArray.at(0).underline->isHidden());
    // The module table's edition "pro" shows the container's second child.
    const auto clean = std::dynamic_pointer_cast<BottomCommontTabViewController>(pages->children()[1]);
    EXPECT_EQ(clean->version, "pro");
    EXPECT_EQ(clean->currentIndex, 1);
    EXPECT_TRUE(clean->shownChild()->isAppeared());

    // A negative delta moves one module forward: 1 to 2, and with the next swipe 2 to 0.
    pages->scrollWheel(swipe(-1));
    drainMain();
    EXPECT_EQ(top->currentBtnFinder, 2);
    pages->scrollWheel(swipe(-1));
    drainMain();
    EXPECT_EQ(top->currentBtnFinder, 0) << "wraps from the last module to the first";
    // The direction follows the indexes and not the swipe: wrapping from 2 to 0 lowers the index,
    // so the page slides right although the swipe went forward.
    EXPECT_EQ(pages->lastTransitionOptions(), platform::transitionSlideRight);
    // The top bar takes swipes as well as the pages. From module 0 the step back wraps to 2.
    top->scrollWheel(swipe(0));
    drainMain();
    EXPECT_EQ(top->currentBtnFinder, 2) << "a zero delta moves back, wrapping";
    EXPECT_EQ(pages->selectedTabViewItemIndex(), 2);
}

// A larger window keeps the module tabs and a module's buttons in its middle, as they were laid out.
TEST_F(MainWindowTest, AZoomedWindowKeepsTheTabsAndTheButtonsInItsMiddle) {
    const auto window = showMainWindow();
    topBar()->btnArray.at(1).button->performClick();
    drainMain();
    const auto clean = std::dynamic_pointer_cast<BottomCommontTabViewController>(modulePages()->children()[1]);
    const auto page = std::dynamic_pointer_cast<BottomProCleanMainViewController>(clean->shownChild());
    ASSERT_NE(page, nullptr);
    // Horizontal distance between a view's middle and the middle of the window's content, both in
    // window coordinates. The content's bounds are read on each call, so the same function serves
    // before and after the resize.
    const auto offCentre = [&](const platform::View& view) {
        return view.convertRectTo(view.bounds(), nullptr).midX() - window->contentView()->bounds().midX();
    };
    const auto& tab = *topBar()->btnArray.at(1).button;
    const auto& button = *page->btnDict.at(1);
    const double tabBefore = offCentre(tab), buttonBefore = offCentre(button);
    // Widening by 400 moves the content's middle by 200, so the tab and the button must move by
    // 200 too for their distances to stay the same.
    window->setFrame({window->frame().origin, {window->frame().width() + 400, window->frame().height() + 200}});
    EXPECT_DOUBLE_EQ(offCentre(tab), tabBefore);
    EXPECT_DOUBLE_EQ(offCentre(button), buttonBefore);
}

TEST_F(MainWindowTest, RegularEditionShowsTheFirstChild) {
    const auto clean = Modules::modelInfo().at(1);
    const auto saved = clean->version;
    // The container compares its module's edition to choose a child: "regular" gives index 0,
    // "pro" index 1. The entry is changed before the window is made and restored at the end,
    // because other tests read the same table.
    clean->version = "regular";
    showMainWindow();
    selectModule(1);
    const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(modulePages()->children()[1]);
    EXPECT_EQ(container->currentIndex, 0);
    EXPECT_TRUE(container->shownChild()->isAppeared());
    clean->version = saved;
}

// Clicks tag 0 twice and tag 3 once: two windows result, but three usage events, since reopening a
// window counts as a use too.
TEST_F(MainWindowTest, FeatureWindowsAreMadeOncePerTagAndReshownWithTheirFeature) {
    showMainWindow();
    selectModule(1);
    clickFeature(0);
    const auto home = cleanHome();
    ASSERT_EQ(home->cleanInitWindow.size(), 1u);
    const auto first = home->cleanInitWindow.at(0);
    ASSERT_TRUE(first->featureInfo());
    EXPECT_EQ(first->featureInfo()->title, "System Junk");
    EXPECT_EQ(first->modelInfo(), Modules::modelInfo().at(1));
    const auto window = first->windowController()->window();
    EXPECT_TRUE(window->isVisible());
    window->close();
    // Written to the feature data the window holds. If the second click made a new window or
    // handed over fresh data, the 1 would be lost.
    first->featureInfo()->state = 1;  // results of the window survive
    clickFeature(0);
    EXPECT_EQ(home->cleanInitWindow.at(0), first);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(first->featureInfo()->state, 1);
    clickFeature(3);
    ASSERT_EQ(home->cleanInitWindow.size(), 2u);
    EXPECT_NE(home->cleanInitWindow.at(3), first);
    EXPECT_EQ(home->cleanInitWindow.at(3)->featureInfo()->title, "Similar Photo");

    const auto events = usageEvents(3);
    const std::vector<std::pair<std::string, std::string>> expected{{AnalyticsEvent::menuButton, "System Junk"},
                                                                    {AnalyticsEvent::menuButton, "System Junk"},
                                                                    {AnalyticsEvent::menuButton, "Similar Photo"}};
    // Compared without regard to order, so the test does not depend on the sequence in which
    // events are written.
    EXPECT_THAT(events, ::testing::UnorderedElementsAreArray(expected));
}

TEST_F(MainWindowTest, ToolKitFeatureWindowsHoldTheirFeatureTheModuleAndTheOpenersResponder) {
    showMainWindow();
    selectModule(2);
    const auto home = toolKitHome();
    // Toolkit button tags start at 8, and the feature's place in its module is the tag less 8: 15
    // gives 7. The map of windows is keyed by the tag itself, not by this place.
    EXPECT_EQ(home->getFeatureTag(8), 0);
    EXPECT_EQ(home->getFeatureTag(15), 7);
    clickFeature(8);
    clickFeature(15);
    clickFeature(8);
    ASSERT_EQ(home->toolKitInitWindow.size(), 2u);
    EXPECT_EQ(home->toolKitInitWindow.at(8)->featureInfo()->title, "Uninstaller");
    EXPECT_EQ(home->toolKitInitWindow.at(15)->featureInfo()->title, "WiFi");
    EXPECT_EQ(home->toolKitInitWindow.at(15)->modelInfo(), Modules::modelInfo().at(2));
    // The window also carries a responder from the page that opened it, and it must be set by the
    // time the window is shown.
    EXPECT_NE(home->toolKitInitWindow.at(8)->firstResponse(), nullptr);
    const auto events = usageEvents(3);
    EXPECT_THAT(events, ::testing::UnorderedElementsAre(::testing::Pair(AnalyticsEvent::menuButton, "Uninstaller"),
                                                        ::testing::Pair(AnalyticsEvent::menuButton, "WiFi"),
                                                        ::testing::Pair(AnalyticsEvent::menuButton, "Uninstaller")));
}

TEST_F(MainWindowTest, ActionsFromOtherControlsOpenNothing) {
    showMainWindow();
    selectModule(1);
    const auto home = cleanHome();
    // Tag 0 is a valid feature tag on this page, so a handler looking at the tag alone would open
    // a window. The kind of control has to be checked first.
    auto plain = platform::Button::make();
    plain->setTag(0);
    home->handleEvent(*plain);
    EXPECT_TRUE(home->cleanInitWindow.empty());
}

TEST_F(MainWindowTest, AppearanceChangesRethemeTheShownPageInEveryEdition) {
    for (const std::string edition : {"pro", "regular"}) {
        SCOPED_TRACE(edition);
        const auto clean = Modules::modelInfo().at(1);
        const auto saved = clean->version;
        clean->version = edition;
        // The controller lives in a static and would carry the first round's window into the
        // second. Dropping it makes showMainWindow build the pages again for the changed edition.
        RootMainWindowController::rootMainWindowController.reset();
        const auto window = showMainWindow();
        selectModule(1);
        const auto home = cleanHome();
        EXPECT_EQ(home->darkTopShadowView, nullptr) << "no strip before a dark look";

        window->setAppearance(platform::Appearance::darkAqua());
        EXPECT_EQ(UIInfo::colorModel(), "Dark");
        // Looks up the selected tab's underline afresh on each call, so it reads the colour as it
        // is after the latest change.
        const auto underline = [&] { return topBar()->btnArray.at(topBar()->currentBtnFinder).underline->layer()->backgroundColor(); };
        // Taken while the look is dark, as the colour lookup depends on the current look; it is
        // compared again after the return to light.
        const auto darkLine = UIInfo::nsColor("top_select_btn_font");
        EXPECT_EQ(underline(), darkLine);
        ASSERT_NE(home->darkTopShadowView, nullptr);
        EXPECT_FALSE(home->darkTopShadowView->isHidden());
        EXPECT_EQ(home->darkTopShadowView->frame().height(), 8);
        // The strip's upper edge meets the top of the page, with y pointing up.
        EXPECT_EQ(home->darkTopShadowView->frame().maxY(), home->view()->frame().height());
        const auto strip = home->darkTopShadowView;

        // One rule everywhere: the name must contain "NSAppearanceNameDarkAqua", which the
        // accessibility high-contrast dark name does not.
        window->setAppearance(platform::Appearance{"NSAppearanceNameAccessibilityHighContrastDarkAqua"});
        EXPECT_EQ(UIInfo::colorModel(), "Light");
        EXPECT_TRUE(strip->isHidden());
        // The dark name may have more text after it, since it is searched for and not compared
        // whole.
        window->setAppearance(platform::Appearance{"NSAppearanceNameDarkAquaVariant"});
        EXPECT_EQ(UIInfo::colorModel(), "Dark");
        EXPECT_FALSE(strip->isHidden());

        window->setAppearance(platform::Appearance::aqua());
        EXPECT_EQ(UIInfo::colorModel(), "Light");
        EXPECT_TRUE(strip->isHidden());
        // The selected tab's underline is in the light look's colour again.
        EXPECT_NE(UIInfo::nsColor("top_select_btn_font"), darkLine);
        EXPECT_EQ(underline(), UIInfo::nsColor("top_select_btn_font"));
        window->setAppearance(platform::Appearance::darkAqua());
        // The strip is made once, at the first dark look, then hidden and shown. A second dark
        // look must not add another.
        EXPECT_EQ(home->darkTopShadowView, strip);
        EXPECT_FALSE(strip->isHidden());
        clean->version = saved;
        // Takes the forced look off the window, so the next round does not begin with one set
        // here.
        window->setAppearance(std::nullopt);
    }
}

TEST_F(MainWindowTest, LanguageChangesReachOnlyPagesOnScreen) {
    showMainWindow();
    selectModule(1);
    const auto home = cleanHome();
    // A page listens for language changes while it is on screen. The toolkit page already exists
    // here but has not been shown, so it has no observer.
    EXPECT_EQ(home->languageObserverCount(), 1u);
    const auto hidden = toolKitHome();
    EXPECT_EQ(hidden->languageObserverCount(), 0u);
    SwitchLanguageService::changeLanguage("de");
    const auto& button = home->btnDict.at(0);
    // The title is compared with a lookup made after the change, so the test holds no German text
    // of its own.
    EXPECT_EQ(button->title(), SwitchLanguageService::getLocalString("System Junk"));
    EXPECT_FALSE(button->enterBtnAttri);
    const auto top = topBar();
    EXPECT_EQ(top->btnArray.at(1).button->title(), SwitchLanguageService::getLocalString("Clean"));
    // Refreshing the button titles must not reset the selection to the first module.
    EXPECT_FALSE(top->btnArray.at(1).underline->isHidden()) << "the same module stays selected";
    EXPECT_TRUE(top->btnArray.at(0).underline->isHidden());
    selectModule(2);
    // Leaving the screen removes the observer, so going back and forth does not pile up observers
    // on a page.
    EXPECT_EQ(home->languageObserverCount(), 0u);
    // This page was off screen when the language changed and was not told. It shows the new
    // language because it reads its titles when it appears.
    EXPECT_EQ(toolKitHome()->btnDict.at(0)->title(), SwitchLanguageService::getLocalString("Uninstaller"));
}

}  // namespace
}  // namespace sweepora
