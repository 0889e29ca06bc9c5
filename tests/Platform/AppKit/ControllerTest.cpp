/*
 * Checks the order in which controllers, windows, storyboards and the application call back. Most
 * tests let callbacks append to a local string or vector and compare the whole sequence, so an
 * extra, missing or misplaced call fails. Controllers load their view or window on first use, then
 * appear and disappear with the window that shows them. Application::shared() carries appearance,
 * key window and monitors from one test to the next, so the tests that change its appearance or
 * add a monitor undo that themselves.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TabViewController.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/System/SystemLog.h"

using namespace platform;

namespace {

// Several controllers write to one log, which shows their order relative to each other. The log is
// held by reference and must outlive them.
class LoggingController : public ViewController {
public:
    LoggingController(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_ += name_ + ".load "; }
    void viewWillAppear() override { log_ += name_ + ".willAppear "; }
    void viewDidAppear() override { log_ += name_ + ".didAppear "; }
    void viewWillDisappear() override { log_ += name_ + ".willDisappear "; }
    void viewDidDisappear() override { log_ += name_ + ".didDisappear "; }

private:
    std::string name_;
    std::string& log_;
};

TEST(ViewController, LoadsOnceAndAppearsWithItsWindowAndChildren) {
    std::string log;
    auto root = std::make_shared<LoggingController>("root", log);
    auto child = std::make_shared<LoggingController>("child", log);
    auto hidden = std::make_shared<LoggingController>("other", log);
    child->setView(View::make());  // as a scene's factory does: viewDidLoad still follows on first use
    root->addChild(child);
    root->addChild(hidden);  // never placed in root's view: does not appear
    // root->view() is evaluated before the argument, so root loads first and child second. Adding
    // a child does not load it; asking for its view does.
    root->view()->addSubview(child->view());
    EXPECT_EQ(child->parent(), root);

    auto window = Window::make({0, 0, 300, 200});
    window->setContentViewController(root);
    window->makeKeyAndOrderFront();
    window->close();
    // The calls nest: the parent hears each "will" before its child and each "did" after it. The
    // controller named "other" is absent altogether: its view was never asked for, so it did not
    // even load.
    EXPECT_EQ(log,
              "root.load child.load root.willAppear child.willAppear child.didAppear root.didAppear "
              "root.willDisappear child.willDisappear child.didDisappear root.didDisappear ");
    EXPECT_FALSE(window->isVisible());
}

TEST(TabViewController, SelectionSwapsChildViewsWithTheTransition) {
    std::string log;
    auto tabs = std::make_shared<TabViewController>();
    auto first = std::make_shared<LoggingController>("a", log);
    auto second = std::make_shared<LoggingController>("b", log);
    tabs->addChildTab(first);
    tabs->addChildTab(second);
    tabs->transitionOptions = transitionSlideLeft;
    auto window = Window::make({0, 0, 300, 200});
    window->setContentViewController(tabs);
    // The window must be showing for the tab change to send appearance calls. The log is then
    // cleared so that only the change itself is compared.
    window->orderFront();
    log.clear();

    tabs->setSelectedTabViewItemIndex(1);
    EXPECT_EQ(tabs->selectedViewController(), second);
    EXPECT_EQ(tabs->lastTransitionOptions(), transitionSlideLeft);
    // The old tab's view has to leave before the new one counts as shown; exactly one subview
    // remains, sized to fill the container.
    ASSERT_EQ(tabs->view()->subviews().size(), 1u);
    EXPECT_EQ(tabs->view()->subviews()[0], second->view());
    EXPECT_EQ(second->view()->frame(), tabs->view()->bounds());
    // The second tab loads only when selected, which is why b.load comes here and not when the tab
    // was added. The old tab disappears completely before the new one begins to appear.
    EXPECT_EQ(log, "b.load a.willDisappear a.didDisappear b.willAppear b.didAppear ");
}

TEST(WindowController, LoadsItsWindowOnceAndShowsIt) {
    struct Controller : WindowController {
        int loads = 0;
        void windowDidLoad() override { ++loads; }
    };
    auto controller = std::make_shared<Controller>();
    // The first call to window() makes the window and triggers windowDidLoad. The second must
    // return the same window without loading again, so loads stays at 1.
    const auto window = controller->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(controller->window(), window);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(window->windowController(), controller);
    // Showing makes the window both key and main, and the application must name the same one.
    // Closing takes the key state away again.
    controller->showWindow();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(window->isMainWindow());
    EXPECT_EQ(Application::shared().keyWindow(), window);
    controller->close();
    EXPECT_FALSE(window->isKeyWindow());
}

TEST(Window, PostsResizeSheetAndCloseNotifications) {
    auto window = Window::make({0, 0, 100, 100});
    auto sheet = Window::make({0, 0, 50, 50});
    std::vector<std::string> heard;
    // Keeps the observers' tokens until the test ends, after the last notification it expects.
    std::vector<std::unique_ptr<NotificationCenter::Token>> tokens;
    // The observers are bound to this window, so what the sheet posts about itself stays out of
    // the list.
    for (const char* name : {Window::didResizeNotification, Window::didEndSheetNotification, Window::willCloseNotification})
        tokens.push_back(NotificationCenter::defaultCenter().addObserver(
            name, window.get(), [&](const Notification& n) { heard.push_back(n.name); }));
    window->setFrame({0, 0, 100, 100});  // same size: no resize
    window->setContentSize({200, 150});
    EXPECT_EQ(window->contentView()->frame(), (Rect{0, 0, 200, 150}));
    long response = 0;
    // The handler runs when endSheet is called, not when the sheet opens, and receives the
    // response given there.
    window->beginSheet(sheet, [&](long r) { response = r; });
    EXPECT_EQ(window->attachedSheet(), sheet);
    window->endSheet(sheet, modalResponseOK);
    EXPECT_EQ(response, modalResponseOK);
    window->close();
    EXPECT_EQ(heard, (std::vector<std::string>{"NSWindowDidResizeNotification", "NSWindowDidEndSheetNotification",
                                               "NSWindowWillCloseNotification"}));
}

TEST(Storyboard, InstantiatesRegisteredScenesAndLogsUnknownOnes) {
    Storyboard::registerScene("Main", "RootMainWindowController", [] { return std::make_shared<WindowController>(); });
    // Capturing starts before the lookups. Only the two failing ones may log: an unknown scene in
    // a known storyboard and a scene of an unknown storyboard, each naming what was not found. The
    // successful lookups add no line.
    SystemLog::Capture capture;
    const auto made = Storyboard("Main").instantiateAs<WindowController>("RootMainWindowController");
    ASSERT_TRUE(made);
    // The registered function returns a bare WindowController, so the identifier must have been
    // filled in by the storyboard.
    EXPECT_EQ(made->identifier, "RootMainWindowController");
    EXPECT_NE(Storyboard("Main").instantiate("RootMainWindowController"), made);  // a new one each time
    EXPECT_EQ(Storyboard("Main").instantiate("Nothing"), nullptr);
    EXPECT_EQ(Storyboard("Elsewhere").instantiate("RootMainWindowController"), nullptr);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Nothing"), std::string::npos);
    EXPECT_NE(lines[1].find("Elsewhere"), std::string::npos);
}

TEST(Appearance, WindowsTellObserversWhenTheirEffectiveAppearanceChanges) {
    auto window = Window::make({0, 0, 100, 100});
    auto pinned = Window::make({0, 0, 100, 100});
    // A window with its own appearance does not follow the application's, so its observer must
    // stay silent through all the changes below.
    pinned->setAppearance(Appearance::aqua());
    std::vector<std::string> seen;
    window->observeEffectiveAppearance([&](Window& w) { seen.push_back(w.effectiveAppearance().name); });
    int pinnedChanges = 0;
    pinned->observeEffectiveAppearance([&](Window&) { ++pinnedChanges; });

    Application::shared().setAppearance(Appearance::darkAqua());
    Application::shared().setAppearance(Appearance::darkAqua());  // no change, no call
    // Removing the application's appearance falls back to the light one, which is a second change
    // for the unpinned window. It also leaves the shared application with no appearance set for
    // later tests.
    Application::shared().setAppearance(std::nullopt);
    EXPECT_EQ(seen, (std::vector<std::string>{"NSAppearanceNameDarkAqua", "NSAppearanceNameAqua"}));
    EXPECT_EQ(pinnedChanges, 0);

    auto view = View::make();
    window->contentView()->addSubview(view);
    // The view sets no appearance of its own and takes the window's, which now outranks the
    // application's.
    window->setAppearance(Appearance::darkAqua());
    EXPECT_TRUE(view->effectiveAppearance().isDark());
}

TEST(Application, GlobalMonitorsHearMatchingEvents) {
    int heard = 0;
    // The handler captures a local by reference, so the monitor has to be removed before the test
    // ends. Of the three events only the first counts: mouseMoved is outside the mask, and
    // leftMouseDown matches it but comes after the removal.
    const int token = Application::shared().addGlobalMonitor(
        eventMask(EventType::leftMouseDown) | eventMask(EventType::rightMouseDown), [&](const Event&) { ++heard; });
    Event e;
    e.type = EventType::rightMouseDown;
    Application::shared().deliverGlobalEvent(e);
    e.type = EventType::mouseMoved;
    Application::shared().deliverGlobalEvent(e);
    Application::shared().removeMonitor(token);
    e.type = EventType::leftMouseDown;
    Application::shared().deliverGlobalEvent(e);
    EXPECT_EQ(heard, 1);
}

}  // namespace
