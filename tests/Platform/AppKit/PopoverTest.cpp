/*
 * Checks popover placement and closing, status bar notifications and window centring through the
 * model objects alone, reading back frames and flags after each call. The popover tests share a
 * fixture whose status item supplies the anchor: its button's bounds go to `show`, and the item's
 * window frame decides where the popover lands. Coordinates grow upwards from the bottom left.
 * Application, status bar and screen are process-wide, so tests undo what they change there.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

std::shared_ptr<ViewController> content(Size size) {
    auto controller = std::make_shared<ViewController>();
    controller->setView(View::make({0, 0, size.width, size.height}));
    return controller;
}

class PopoverTest : public ::testing::Test {
protected:
    void SetUp() override { Application::shared().reset(); }
    void TearDown() override {
        StatusBar::system().removeStatusItem(item);
        Application::shared().reset();
    }
    // Initialised while the fixture is constructed, so the item already exists when SetUp resets
    // the application.
    std::shared_ptr<StatusItem> item = StatusBar::system().statusItem(30);
};

// The backend keeps the item's window where the icon is; the popover opens under it, centred.
TEST_F(PopoverTest, OpensBelowTheStatusItemWhereverTheIconIs) {
    ASSERT_NE(item->button(), nullptr);
    ASSERT_EQ(item->button()->window(), item->window());
    EXPECT_FALSE(item->window()->isVisible());
    item->window()->setFrame({1000, 878, 30, 22});

    const auto popover = Popover::make();
    popover->contentViewController = content({200, 300});
    popover->show(item->button()->bounds(), item->button(), RectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    const auto window = popover->window();
    // The icon's centre is 1000 + 15 = 1015, less half the width gives x = 915; the top edge
    // touches the icon's bottom, so y = 878 - 300 = 578.
    EXPECT_EQ(window->frame(), Rect(915, 578, 200, 300));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isMainWindow()) << "a popover never becomes the main window";
    EXPECT_GT(window->level, Window::normalWindowLevel);

    popover->close();
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(window->isVisible());

    // A tray at the bottom right corner: the popover opens above the icon, inside the screen.
    item->window()->setFrame({Screen::mainFrame().maxX() - 20, 0, 30, 22});
    popover->show(item->button()->bounds(), item->button(), RectEdge::minY);
    // Centring would give x = maxX - 105 and run 95 past the right edge, so x is pulled back to
    // maxX - 200. Below the icon y would be -300, so the popover sits on its top edge at 22. The
    // same window object serves both showings.
    EXPECT_EQ(window->frame(), Rect(Screen::mainFrame().maxX() - 200, 22, 200, 300));
}

// Losing the key window closes a transient popover; a semitransient one only when the focus
// leaves the application (no key window is left).
TEST_F(PopoverTest, ClosesOnFocusLossAsItsBehaviourSays) {
    struct Case {
        Popover::Behavior behavior;
        bool closesForOurWindow;
        bool closesForOtherProgram;
    };
    for (const auto& c : {Case{Popover::Behavior::transient, true, true}, Case{Popover::Behavior::semitransient, false, true},
                          Case{Popover::Behavior::applicationDefined, false, false}}) {
        const auto main = Window::make({0, 0, 400, 300});
        main->makeKeyAndOrderFront();
        const auto popover = Popover::make();
        popover->behavior = c.behavior;
        popover->contentViewController = content({100, 100});
        popover->show(item->button()->bounds(), item->button(), RectEdge::minY);
        ASSERT_TRUE(popover->isShown());

        main->makeKeyWindow();
        EXPECT_EQ(popover->isShown(), !c.closesForOurWindow) << int(c.behavior);
        // A transient popover has closed by now, so its `closesForOtherProgram` goes unchecked.
        if (popover->isShown()) {
            // The popover must hold the key window first, so that clearing it is a real loss of
            // focus.
            popover->window()->makeKeyWindow();
            Application::shared().setKeyWindow(nullptr);
            EXPECT_EQ(popover->isShown(), !c.closesForOtherProgram) << int(c.behavior);
        }
        EXPECT_EQ(popover->window()->isVisible(), popover->isShown());
        popover->close();
    }
}

TEST(StatusBar, TellsItsObserverOfItemsAddedAndRemoved) {
    std::vector<std::pair<StatusItem*, bool>> heard;
    StatusBar::system().setObserver(
        [&](const std::shared_ptr<StatusItem>& item, bool added) { heard.emplace_back(item.get(), added); });
    const auto item = StatusBar::system().statusItem(StatusItem::variableLength);
    StatusBar::system().removeStatusItem(item);
    // The second removal must go unreported: `heard` ends with a single false entry.
    StatusBar::system().removeStatusItem(item);
    // The observer captures the local `heard` by reference, so it has to go before this test
    // returns.
    StatusBar::system().setObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::pair<StatusItem*, bool>>{{item.get(), true}, {item.get(), false}}));
}

TEST(Window, CentresOnTheMainScreen) {
    const Rect before = Screen::mainFrame();
    Screen::setMainFrame({0, 0, 1000, 800});
    const auto window = Window::make({0, 0, 400, 200});
    window->center();
    // (1000 - 400) / 2 = 300 across and (800 - 200) / 2 = 300 up.
    EXPECT_EQ(window->frame(), Rect(300, 300, 400, 200));
    window->setFrameOrigin({10, 20});
    EXPECT_EQ(window->frame(), Rect(10, 20, 400, 200));
    Screen::setMainFrame(before);
}

}  // namespace
