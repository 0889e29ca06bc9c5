/*
 * Drives the windows that open from the buttons of the clean and toolkit home pages. A test shows
 * the main window, selects a module and clicks a button by its tag, then takes the resulting
 * window controller from the home page's map under that tag. From there it reaches the window's
 * root page, whose first child is the top bar and whose second holds the screens as tabs. Probe
 * screens registered in place of the storyboard scenes count the calls that an appearance change
 * sends down this chain. Scenes must be registered before the click that builds the window.
 */
#include <gtest/gtest.h>

#include "App/Model/Modules.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/MainWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitMainWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

// A toolkit screen that counts what the window tells it after an appearance change.
class ProbeScreen : public ToolKitSuperViewController, public DarkBottomProtocol {
public:
    // Counts of calls since the screen was made. Since showing a screen also raises appeared, a
    // test compares it with a value read just before the step it checks.
    int appeared = 0, shadows = 0, updates = 0;
    void viewWillAppear() override {
        ToolKitSuperViewController::viewWillAppear();
        ++appeared;
    }
    // Replaces the real drawing with a count, so a test sees that the window asked for the restyle
    // without depending on its look.
    void setDrakTopShadowView() override { ++shadows; }
    void updateView() override { ++updates; }
};

// The hide screen, which works in the mode it is told.
class HideProbe : public ProbeScreen, public HideKindReceiver {
public:
    // Empty until a transition tells the screen its mode, so a test can tell "never told" from
    // either mode.
    std::optional<HideKind> kind;
    void setCurrentKind(HideKind value) override { kind = value; }
};

// Adds the way from a home-page button to its toolkit window. A gtest fixture is made anew for
// each test, so mainShown_ starts false every time.
class FeatureWindowTest : public test::ShellFixture {
protected:
    // Clicks the button with this tag (8 to 15) and returns the window controller that the home
    // page keeps for it. The main window is shown and module 2 selected on the first call alone;
    // later calls just click again, so a second call with the same tag exercises the reopening of
    // a window. If the click made no window, at() throws and the test fails there.
    std::shared_ptr<ToolKitMainWindowController> openToolKit(int tag) {
        if (!mainShown_) {
            showMainWindow();
            selectModule(2);
            mainShown_ = true;
        }
        clickFeature(tag);
        return std::dynamic_pointer_cast<ToolKitMainWindowController>(toolKitHome()->toolKitInitWindow.at(tag));
    }
    // Relies on the order of the root page's children: 0 is the top bar, 1 the tabs. The window's
    // content must already be loaded, or at(1) throws.
    static std::shared_ptr<ToolKitBottomViewTabViewController> pageTabs(ToolKitMainWindowController& window) {
        return std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(
            window.window()->contentViewController()->children().at(1));
    }
    bool mainShown_ = false;
};

TEST_F(FeatureWindowTest, EveryToolOpensAtItsFirstScreen) {
    // Pairs of button tag and tab index. The two orders are unrelated: tag 8 opens at tab 9, while
    // tag 11 opens at tab 0.
    const std::vector<std::pair<int, int>> firstTabs{{8, 9},  {9, 6},  {10, 12}, {11, 0},
                                                     {12, 8}, {13, 2}, {14, 1},  {15, 4}};
    for (const auto& [tag, tab] : firstTabs) {
        const auto window = openToolKit(tag);
        const auto tabs = pageTabs(*window);
        EXPECT_EQ(tabs->selectedTabViewItemIndex(), tab) << tag;
        // The first screen is put in place without a slide, since there is no earlier screen to
        // leave.
        EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionNone) << tag;
        // Being selected is not enough: the screen must also have gone through its appearance
        // calls, where screens do their set-up.
        EXPECT_TRUE(tabs->children().at(static_cast<std::size_t>(tab))->isAppeared()) << tag;
        const auto root = tabs->rootViewController();
        ASSERT_NE(root, nullptr);
        // The root page keeps a state per feature title, and a newly opened tool starts in the
        // overview state.
        EXPECT_EQ(root->viewStatus.at(window->featureInfo()->title), ToolKitSuperViewController::statusEnum::overview);
        EXPECT_EQ(window->window()->title(), window->featureInfo()->title);
        EXPECT_DOUBLE_EQ(window->window()->alphaValue, 0.98) << tag;
    }
}

// A toolkit window is titled with its feature's title as the module table has it, as a clean window
// is, in any language and after a change of it.
TEST_F(FeatureWindowTest, ToolWindowsKeepTheFeaturesTitleAsTheTableHasIt) {
    // Set before the first window opens, so that titles are checked both when a window is made
    // under a translating language and when the language changes while it is open.
    SwitchLanguageService::changeLanguage("ja");
    for (int tag = 8; tag <= 15; ++tag) {
        const auto window = openToolKit(tag);
        EXPECT_EQ(window->window()->title(), window->featureInfo()->title) << tag;
        SwitchLanguageService::changeLanguage("en");
        // Runs whatever the language change queued for the main thread, so a title rewritten late
        // would be caught as well.
        platform::DispatchQueue::drainMain();
        EXPECT_EQ(window->window()->title(), window->featureInfo()->title) << tag;
        SwitchLanguageService::changeLanguage("ja");
    }
    const auto fileManager = openToolKit(12);
    // Guards the loop above. If the title read the same in Japanese, comparing the window title
    // with the table would prove nothing. The loop ends with "ja" set, so this lookup runs in that
    // language.
    ASSERT_NE(SwitchLanguageService::getLocalString(fileManager->featureInfo()->title), fileManager->featureInfo()->title)
        << "a title the table translates";
    SwitchLanguageService::changeLanguage("en");
}

TEST_F(FeatureWindowTest, AReshownWindowKeepsTheScreenItWasLeftOn) {
    const auto window = openToolKit(10);  // Privacy
    const auto tabs = pageTabs(*window);
    ASSERT_EQ(tabs->selectedTabViewItemIndex(), 12);
    // Moves from the overview at 12 to Privacy's detail screen, which the title and state lookup
    // places at 13. The index is optional, and the dereference needs a pair that has a screen.
    tabs->transition(12,
                     *ToolKitSuperViewController::tabIndex("Privacy", ToolKitSuperViewController::statusEnum::detail),
                     platform::transitionSlideLeft);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 13);
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideLeft);
    window->window()->close();
    // The same controller comes back after closing, because the home page keeps it under its tag.
    // That is why the tab is still 13 and not the first screen, 12.
    EXPECT_EQ(openToolKit(10), window);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 13);
    EXPECT_TRUE(window->window()->isVisible());
    // There are far fewer than 100 screens, so 99 has no child. The selection must stay at 13 and
    // the call must not throw.
    tabs->transition(13, 99, platform::transitionSlideRight);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 13) << "an index without a screen is ignored";
}

// Builds the window entirely from probes. The factories append to a local vector by reference, so
// they may run only while this test body is active; the identifier is captured by copy because
// each factory outlives its loop step.
TEST_F(FeatureWindowTest, ScreensComeFromTheirScenesAndHideTransitionsTellTheMode) {
    std::vector<std::shared_ptr<ProbeScreen>> probes;
    for (const auto& identifier : ToolKitBottomViewTabViewController::screenIdentifiers())
        platform::Storyboard::registerScene("proToolKitModel", identifier, [&probes, identifier] {
            probes.push_back(identifier == "HiddenHideViewController" ? std::make_shared<HideProbe>()
                                                                      : std::make_shared<ProbeScreen>());
            return probes.back();
        });
    const auto window = openToolKit(13);  // Hide, first screen at 2
    // One probe per identifier, all made when the window opens. The checks below use a probe's
    // position in the vector as its tab index, so creation order has to match tab order.
    ASSERT_EQ(probes.size(), 15u);
    const auto tabs = pageTabs(*window);
    const auto hide = std::dynamic_pointer_cast<HideProbe>(probes[3]);
    // The mode goes to the target screen if it can receive one: tab 3 is the HideProbe and is told
    // Encrypt.
    tabs->HideTransition(2, 3, platform::transitionSlideLeft, HideKind::Encrypt);
    EXPECT_EQ(hide->kind, HideKind::Encrypt);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 3);
    // The target is now tab 2, a plain probe that takes no mode. The Hide value therefore reaches
    // nobody, and the probe at 3 keeps Encrypt.
    tabs->HideTransition(3, 2, platform::transitionSlideRight, HideKind::Hide);
    EXPECT_EQ(hide->kind, HideKind::Encrypt) << "a move elsewhere leaves the mode alone";
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 2);

    // An appearance change restyles the top bar and the visible screen only.
    const int before = probes[2]->appeared;
    window->window()->setAppearance(platform::Appearance::darkAqua());
    EXPECT_EQ(UIInfo::colorModel(), "Dark");
    // One more viewWillAppear than before the change: the visible screen is restyled by running
    // its appearance step again, followed by its shadow and its update.
    EXPECT_EQ(probes[2]->appeared, before + 1);
    EXPECT_EQ(probes[2]->shadows, 1);
    EXPECT_EQ(probes[2]->updates, 1);
    EXPECT_EQ(probes[3]->shadows, 0);
}

TEST_F(FeatureWindowTest, TopBarShowsTheModuleAndFollowsTheMainWindowsLook) {
    const auto window = openToolKit(8);
    const auto top = std::dynamic_pointer_cast<ToolKitTopViewController>(
        window->window()->contentViewController()->children().at(0));
    ASSERT_NE(top, nullptr);
    // The button shows the translated module name, unlike the window title, which stays as the
    // table has it.
    EXPECT_EQ(top->modelBtn.lock()->title(), SwitchLanguageService::getLocalString("ToolKit"));
    EXPECT_TRUE(top->logoBtn.lock()->isHidden());
    EXPECT_TRUE(top->productName.lock()->isHidden());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::GradientLayer>(top->view()->layer()), nullptr);
    // The main window goes dark first and the tool window second, and the gradient is looked for
    // only after both. The tool window's own change is what makes its bar restyle, so the order
    // matters.
    RootMainWindowController::rootMainWindowController->window()->setAppearance(platform::Appearance::darkAqua());
    window->window()->setAppearance(platform::Appearance::darkAqua());
    const auto gradient = std::dynamic_pointer_cast<platform::GradientLayer>(top->view()->layer());
    ASSERT_NE(gradient, nullptr);
    // Start and end lie in opposite corners of the layer's unit square, so the colours run
    // diagonally.
    EXPECT_EQ(gradient->startPoint(), (platform::Point{0, 0}));
    EXPECT_EQ(gradient->endPoint(), (platform::Point{1, 1}));
}

// The bar's page makes its view follow what holds it, as every page does: a larger window still
// shows the bar at its top, as high as before, and the pages below it.
TEST_F(FeatureWindowTest, ALargerWindowKeepsTheTopBarAtItsTopAndItsHeight) {
    const auto window = openToolKit(8)->window();
    auto& root = *window->contentViewController();
    // Converting to a null view gives window coordinates, so pages with different parents can be
    // compared.
    const auto inWindow = [](platform::ViewController& page) {
        return page.view()->convertRectTo(page.view()->bounds(), nullptr);
    };
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 200}});
    // The y axis points up, so the content height is the top edge. The bar's origin is that height
    // less its own, and the pages must end exactly where the bar begins.
    const double top = window->contentView()->bounds().height();
    EXPECT_EQ(inWindow(*root.children().at(0)),
              (platform::Rect{0, top - ToolKitRootViewController::topBarHeight, window->contentView()->bounds().width(),
                              ToolKitRootViewController::topBarHeight}));
    EXPECT_EQ(inWindow(*root.children().at(1)).maxY(), top - ToolKitRootViewController::topBarHeight);
}

TEST_F(FeatureWindowTest, WindowWithoutFeatureIsTitledWithTheProductAndStaysOnItsFirstTab) {
    // Made straight from the storyboard instead of through a home-page button, so nothing hands
    // the controller a feature. It must then fall back to a fixed title and leave the tabs at
    // index 0.
    const auto controller = platform::Storyboard("regularToolKitModel")
                                .instantiateAs<ToolKitMainWindowController>("ToolKitMainWindowController");
    ASSERT_NE(controller, nullptr);
    controller->showWindow();
    EXPECT_EQ(controller->window()->title(), "LumivexPro");
    EXPECT_EQ(pageTabs(*controller)->selectedTabViewItemIndex(), 0);
}

TEST_F(FeatureWindowTest, CleanWindowHandsItselfToItsRootPageAndRethemesTheVisiblePage) {
    // A stand-alone root page with the same child order as the real one: a plain page in the bar's
    // place, then the tabs. The probe is the sole tab and so the visible page.
    auto root = std::make_shared<CleanSuperViewController>();
    auto tabs = std::make_shared<platform::TabViewController>();
    auto probe = std::make_shared<ProbeScreen>();
    tabs->addChildTab(probe);
    root->addChild(std::make_shared<platform::ViewController>());
    root->addChild(tabs);
    tabs->view();
    // The scene hands out this very object, which lets the checks below compare the window's
    // content with root by identity.
    platform::Storyboard::registerScene("proCleanModel", "CleanRootViewController", [root] { return root; });
    showMainWindow();
    selectModule(1);
    clickFeature(6);
    const auto window = cleanHome()->cleanInitWindow.at(6);
    EXPECT_EQ(root->windowDelegate(), window);
    EXPECT_EQ(window->windowController()->window()->contentViewController(), root);
    EXPECT_DOUBLE_EQ(window->windowController()->window()->alphaValue, 0.98);
    window->windowController()->window()->setAppearance(platform::Appearance::darkAqua());
    EXPECT_EQ(probe->shadows, 1);
    EXPECT_EQ(probe->updates, 1);
}

// Each window keeps the size its layout is made for at least, however small it is asked to be.
TEST_F(FeatureWindowTest, NoWindowGetsSmallerThanItsLayout) {
    const auto main = showMainWindow();
    selectModule(1);
    clickFeature(6);
    const auto clean = cleanHome()->cleanInitWindow.at(6)->windowController()->window();
    const auto toolKit = openToolKit(9)->window();
    // Each window is paired with the smallest content size its layout allows.
    for (const auto& [window, layout] : std::vector<std::pair<std::shared_ptr<platform::Window>, platform::Size>>{
             {main, {980, 640}}, {clean, {900, 600}}, {toolKit, {900, 600}}}) {
        EXPECT_EQ(window->contentMinSize(), layout);
        // Smaller than both layouts in both directions, so width and height must each be held at
        // the minimum: 650 by 519 becomes 900 by 600 for a feature window. Comparing the frame
        // with a content size works because the title bar adds no height.
        window->setContentSize({650, 519});
        EXPECT_EQ(window->frame().size, layout);
    }
}

TEST_F(FeatureWindowTest, BackToMainWindowClosesTheToolAndShowsTheMainWindow) {
    const auto window = openToolKit(9);
    const auto main = RootMainWindowController::rootMainWindowController->window();
    // Closed first, so that its being visible at the end can only come from backToMainWindow.
    main->close();
    const auto root = std::dynamic_pointer_cast<ToolKitRootViewController>(window->window()->contentViewController());
    root->backToMainWindow(window->window());
    EXPECT_FALSE(window->window()->isVisible());
    EXPECT_TRUE(main->isVisible());
}

}  // namespace
}  // namespace sweepora
