/*
 * Drives the alternate skin's window with simulated clicks and checks where they lead. A home
 * button slides the outer pages to the main page, whose sidebar then selects a tab in the inner
 * container; feature screens opened by the router join that container as further tabs. The
 * fixture's accessors walk from the window down to these controllers, so a test calls
 * showMainWindow before it uses them. Later tests change the window's size, look and language and
 * check that the shown screen stays.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"
#include "App/Alternate/Shell/VelmoraCategoryTableDD.h"
#include "App/Alternate/Shell/VelmoraHomeViewController.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraMainViewController.h"
#include "App/Alternate/Shell/VelmoraRootMainWindowController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Shell/VelmoraShellScenes.h"
#include "App/Alternate/Shell/VelmoraTopMainViewController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

class WindowAndPagesTest : public test::AlternateFixture {
protected:
    // Clicks the home page's button of `module` and waits for nothing: the slide is final at once.
    void chooseOnHome(int module) {
        // The module number doubles as the index into btnDict; at() throws when the home page has
        // fewer buttons.
        const auto button = homePage()->btnDict.at(static_cast<std::size_t>(module));
        platform::EventSimulator::click(*button);
    }
    void clickSidebarRow(int row) {
        const auto table = mainPage()->categoryTableView.lock();
        platform::EventSimulator::click(*table->viewAt(0, row, true));
    }
    std::shared_ptr<VelmoraMainCellView> sidebarCell(int row) {
        return std::dynamic_pointer_cast<VelmoraMainCellView>(mainPage()->categoryTableView.lock()->viewAt(0, row, true));
    }
    // True when the tab is both selected and in place: the selected index alone would not tell
    // that the child's view sits in the container. isViewLoaded is asked before view(), which
    // loads a view on demand in AppKit, so the check itself does not load a page.
    bool shows(int tab) {
        const auto tabs = container();
        const auto& child = tabs->children().at(static_cast<std::size_t>(tab));
        return tabs->selectedTabViewItemIndex() == tab && child->isViewLoaded() &&
               child->view()->superview() == tabs->view();
    }
};

TEST_F(WindowAndPagesTest, OneTitlelessTranslucentWindowCarriesTheProductName) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    const auto controller = VelmoraRootMainWindowController::rootMainWindowController();
    EXPECT_EQ(window->identifier, "RootMainWindowController");
    EXPECT_DOUBLE_EQ(window->alphaValue, 0.988);
    EXPECT_TRUE(window->styleMask() & platform::windowStyleFullSizeContentView);
    EXPECT_TRUE(window->styleMask() & platform::windowStyleTitled);
    EXPECT_FALSE(window->titleVisible);
    const auto product = AlternateStyling::displayText("product_name");
    EXPECT_EQ(window->title(), product);
    // The window's content has the top bar as its first child; the fixture's pages() takes the
    // second.
    const auto bar =
        std::dynamic_pointer_cast<VelmoraTopMainViewController>(window->contentViewController()->children()[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->nameTextField.lock()->stringValue(), product);
    // Shown again (a reopen with no visible window): the same controller and window.
    window->orderOut();
    // The shared controller is still set, so showMainWindow skips the storyboard and only shows
    // the window it holds.
    EXPECT_EQ(showMainWindow(), window);
    EXPECT_EQ(VelmoraRootMainWindowController::rootMainWindowController(), controller);
    // Showing the window a second time must not add a second set of buttons: 3, not 6.
    EXPECT_EQ(homePage()->btnDict.size(), 3u);
}

TEST_F(WindowAndPagesTest, LaunchAndADockClickShowTheOneWindow) {
    // This test starts the window through the delegate and not through showMainWindow, so it
    // registers the scenes itself.
    VelmoraShellScenes::registerAll();
    const auto delegate = std::make_shared<AppDelegate>("velmora", "Sweepora");
    delegate->applicationDidFinishLaunching();
    const auto controller = VelmoraRootMainWindowController::rootMainWindowController();
    ASSERT_NE(controller, nullptr);
    // Stored in the fixture so that its destructor closes this window too.
    window = controller->window();
    EXPECT_TRUE(window->isVisible());
    window->orderOut();
    delegate->applicationShouldHandleReopen(false);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(VelmoraRootMainWindowController::rootMainWindowController(), controller);
    // The comparison adds 1 for a match and 0 otherwise, so a second main window would give 2.
    int mainWindows = 0;
    for (const auto& shown : platform::Application::shared().windows())
        mainWindows += shown->identifier == "RootMainWindowController";
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(WindowAndPagesTest, AHomeButtonOpensTheMainPageOnItsModule) {
    showMainWindow();
    const auto home = homePage();
    ASSERT_EQ(home->btnDict.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(home->btnDict[n]->tag(), static_cast<int>(n));
        EXPECT_EQ(home->btnDict[n]->title(), AlternateStyling::displayText(home->modelInfo[n]->title));
    }
    // Held to compare identity after the return home, where a strip built again would be another
    // object.
    const auto strip = home->darkTopShadowView;
    ASSERT_NE(strip, nullptr);
    // One click makes two moves: the outer pages slide left to the main page, while the container
    // inside takes module 2 without a transition.
    chooseOnHome(2);
    EXPECT_EQ(mainPage()->currentCategoryIndex(), 2);
    EXPECT_EQ(pages()->selectedTabViewItemIndex(), VelmoraBottomTabViewController::mainPage);
    EXPECT_EQ(pages()->lastTransitionOptions(), platform::transitionSlideLeft);
    EXPECT_TRUE(shows(2));
    EXPECT_EQ(container()->lastTransitionOptions(), platform::transitionNone);
    EXPECT_EQ(mainPage()->categoryTableView.lock()->selectedRow(), 2);
    // Home and back again: the page rebuilt its three buttons, kept its one strip, and the container
    // moves without a slide to the module chosen now.
    mainPage()->homeAction();
    EXPECT_EQ(pages()->selectedTabViewItemIndex(), VelmoraBottomTabViewController::homePage);
    EXPECT_EQ(pages()->lastTransitionOptions(), platform::transitionSlideRight);
    // Going home moves the outer pages only; the inner container keeps its tab.
    EXPECT_TRUE(shows(2));
    EXPECT_EQ(home->btnDict.size(), 3u);
    EXPECT_EQ(home->darkTopShadowView, strip);
    chooseOnHome(0);
    EXPECT_TRUE(shows(0));
    EXPECT_EQ(mainPage()->categoryTableView.lock()->selectedRow(), 0);
}

TEST_F(WindowAndPagesTest, SidebarClicksSlideTheContainerAndKeepFeatureScreens) {
    registerPlainScene("velmoraproCleanModel", "VelmoraCleanScanViewController");
    showMainWindow();
    chooseOnHome(0);
    // The slide follows the tab order: from tab 0 to 1 it goes up, and below, from 3 to 1 and from
    // 1 to 0, it goes down.
    clickSidebarRow(1);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(container()->lastTransitionOptions(), platform::transitionSlideUp);
    EXPECT_EQ(mainPage()->currentCategoryIndex(), 1);
    // A feature screen of the clean module; its module's row brings back the clean page.
    const auto scan = VelmoraRouter::open(*container(), VelmoraRouter::Storyboard::clean,
                                          "VelmoraCleanScanViewController", "System Junk");
    ASSERT_NE(scan, nullptr);
    // The three module pages hold tabs 0 to 2, so the opened screen becomes tab 3.
    EXPECT_TRUE(shows(3));
    // Module 1 is already the current row, so the click must act on the shown tab and not only on
    // a change of row.
    clickSidebarRow(1);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(container()->lastTransitionOptions(), platform::transitionSlideDown);
    // The scan screen stays a child after it is left, and is still the same object.
    EXPECT_EQ(container()->children().at(3), scan);
    clickSidebarRow(0);
    EXPECT_EQ(container()->lastTransitionOptions(), platform::transitionSlideDown);
    EXPECT_TRUE(shows(0));
    // A row that names no module changes nothing.
    mainPage()->selectRow(7);
    mainPage()->selectRow(-1);
    EXPECT_EQ(mainPage()->currentCategoryIndex(), 0);
    EXPECT_TRUE(shows(0));
}

TEST_F(WindowAndPagesTest, TheCurrentSidebarRowHasItsOwnLookAndFollowsClicks) {
    showMainWindow();
    chooseOnHome(1);
    const auto table = mainPage()->categoryTableView.lock();
    ASSERT_EQ(table->numberOfRows(), 3);
    const auto& modules = mainPage()->modelInfo;
    // Checks one row's text, icon and left marker. With the image "x" the current row shows
    // "cx_icon" and another row "x_icon"; the marker is coloured on the current row and clear
    // elsewhere. The cell is fetched anew on each call, so a reload in between does not leave an
    // old one in hand.
    const auto expectLook = [&](int row, bool current) {
        const auto cell = sidebarCell(row);
        ASSERT_NE(cell, nullptr);
        const auto& module = *modules[static_cast<std::size_t>(row)];
        EXPECT_EQ(cell->cellTextField.lock()->stringValue(), SwitchLanguageService::getLocalString(module.title));
        EXPECT_EQ(cell->cellImageView.lock()->image(), platform::Image::named((current ? "c" : "") + module.image + "_icon"))
            << row;
        EXPECT_EQ(cell->leftCustomView.lock()->layer()->backgroundColor(),
                  current ? UIInfo::nsColor("detail_category_select_leftselectview_color") : platform::Color::clear())
            << row;
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_DOUBLE_EQ(table->rectOfRow(row).height(), VelmoraCategoryTableDD::rowHeight);
        // The home page chose module 1, so that row alone is current.
        expectLook(row, row == 1);
    }
    clickSidebarRow(2);
    // The old row must lose its look as well; otherwise two rows would seem current.
    expectLook(1, false);
    expectLook(2, true);
    // The current row again: it keeps its look and its page is shown again.
    clickSidebarRow(2);
    expectLook(2, true);
    EXPECT_TRUE(shows(2));
}

// Narrower than its layout, the toolkit grid would slide under the sidebar: the window stops there.
TEST_F(WindowAndPagesTest, TheWindowGetsNoSmallerThanItsLayout) {
    const auto shown = showMainWindow();
    EXPECT_EQ(shown->contentMinSize(), VelmoraLayout::windowSize);
    // Asks for less than the minimum, and the frame ends at the minimum itself.
    shown->setContentSize({988, 588});
    EXPECT_EQ(shown->frame().size, VelmoraLayout::windowSize);
}

TEST_F(WindowAndPagesTest, AChangeOfLookRestylesTheShownPagesAndKeepsTheScreenShown) {
    registerPlainScene("velmoraproCleanModel", "VelmoraCleanScanViewController");
    const auto shownWindow = showMainWindow();
    chooseOnHome(1);
    ASSERT_NE(VelmoraRouter::open(*container(), VelmoraRouter::Storyboard::clean, "VelmoraCleanScanViewController",
                                  "System Junk"),
              nullptr);
    EXPECT_EQ(UIInfo::colorModel(), "Light");
    // Set on the window alone: the theme model has to follow from it, since UIInfo is not told
    // directly here.
    shownWindow->setAppearance(platform::Appearance::darkAqua());
    EXPECT_EQ(UIInfo::colorModel(), "Dark");
    // A restyle that selected the current module again would drop back to tab 1.
    EXPECT_TRUE(shows(3));
    // The expected colours are looked up after the switch, so they are those of the dark theme.
    EXPECT_EQ(mainPage()->homeBtn.lock()->layer()->backgroundColor(), UIInfo::nsColor("main_home_btn_color"));
    EXPECT_EQ(sidebarCell(1)->leftCustomView.lock()->layer()->backgroundColor(),
              UIInfo::nsColor("detail_category_select_leftselectview_color"));
}

TEST_F(WindowAndPagesTest, ALanguageChangeRetitlesTheShownPageAtOnce) {
    showMainWindow();
    const auto home = homePage();
    // Plants an attributed title that the language change has to clear, as checked below.
    home->btnDict[1]->enterBtnAttri = platform::AttributedString("stale");
    SwitchLanguageService::changeLanguage("ja");
    EXPECT_EQ(home->btnDict[1]->title(), AlternateStyling::displayText(home->modelInfo[1]->title));
    // Compared with the untranslated key as well: the check above would also pass if displayText
    // returned the key unchanged.
    EXPECT_NE(home->btnDict[1]->title(), home->modelInfo[1]->title);
    EXPECT_FALSE(home->btnDict[1]->enterBtnAttri);
    EXPECT_EQ(home->titleTextField.lock()->stringValue(),
              AlternateStyling::displayText("Click on the following functions"));
    // Now the main page is shown, so the second change has to reach the sidebar, and the reworded
    // table must keep its selection and its tab.
    chooseOnHome(2);
    SwitchLanguageService::changeLanguage("fr");
    EXPECT_EQ(sidebarCell(0)->cellTextField.lock()->stringValue(),
              SwitchLanguageService::getLocalString(mainPage()->modelInfo[0]->title));
    EXPECT_EQ(mainPage()->categoryTableView.lock()->selectedRow(), 2);
    EXPECT_TRUE(shows(2));
}

}  // namespace
}  // namespace sweepora
