/*
 * Runs alerts, panels, popovers and the preview panel with no person present. For modal questions
 * ModalHost stands in for the user: a test scripts an answer first, then calls runModal() or
 * beginSheetModal(), which takes that answer and comes back at once. The host, application,
 * screen, status bar and preview panel are shared objects, so tests that change them put them back
 * or set them to a known state first.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/View.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

// Resets the shared host on both sides of each test, so that an unused answer, a handler or a
// recorded question cannot leak into the next one.
class Modal : public ::testing::Test {
protected:
    void SetUp() override { ModalHost::shared().reset(); }
    void TearDown() override { ModalHost::shared().reset(); }

    // The order of the buttons matters: the scripted presses use an index from 0, and the
    // responses name the button by its place.
    static Alert question() {
        Alert alert;
        alert.messageText = "Remove?";
        alert.addButton("Confirm");
        alert.addButton("Cancel");
        return alert;
    }
};

TEST_F(Modal, AlertAnswersByButtonOrByKeyEquivalent) {
    Alert alert = question();
    // The alert hands out these keys itself: Return to the first button and Escape to the one
    // titled "Cancel".
    EXPECT_EQ(alert.buttons()[0]->keyEquivalent(), "\r");
    EXPECT_EQ(alert.buttons()[1]->keyEquivalent(), "\x1b");

    // The answer has to be scripted before runModal(), because that call does not wait. Index 1 is
    // the second button.
    ModalHost::shared().pressButton(1);
    EXPECT_EQ(alert.runModal(), alertSecondButtonReturn);

    // Return goes to whichever button holds it, as callers may move it.
    alert.buttons()[0]->setKeyEquivalent("");
    alert.buttons()[1]->setKeyEquivalent("\r");
    // The key is looked up among the buttons' current key equivalents. Return now belongs to the
    // second button, so it gives that button's response and not the first one's.
    ModalHost::shared().pressKey("\r");
    EXPECT_EQ(alert.runModal(), alertSecondButtonReturn);
    // Each run records its message text, so two runs of one alert leave two entries.
    EXPECT_EQ(ModalHost::shared().questions(), (std::vector<std::string>{"Remove?", "Remove?"}));
}

TEST_F(Modal, UnansweredQuestionsNeverBlock) {
    Alert alert = question();
    EXPECT_EQ(alert.runModal(), alertSecondButtonReturn);  // the Escape button
    Alert notice;
    notice.addButton("OK");
    // With no scripted answer an alert falls back to its Escape button; this one has none, so it
    // aborts. A panel in the same position is cancelled and has no URLs.
    EXPECT_EQ(notice.runModal(), modalResponseAbort);
    OpenPanel panel;
    EXPECT_EQ(panel.runModal(), modalResponseCancel);
    EXPECT_TRUE(panel.urls().empty());

    // A handler is asked for each request and may decline with nullopt. Its answer for an alert
    // comes before the Escape fallback, so the same alert that returned its second button above
    // now returns its first.
    ModalHost::shared().setHandler([](const ModalHost::Request& request) -> std::optional<ModalHost::Answer> {
        if (request.alert) return ModalHost::Answer{alertFirstButtonReturn, {}, {}, {}, {}};
        return std::nullopt;
    });
    EXPECT_EQ(alert.runModal(), alertFirstButtonReturn);
}

TEST_F(Modal, OpenPanelHandsBackWhatItsSettingsAllow) {
    testsupport::TempDir dir;
    const std::string folder = dir.mkdir("folder");
    const std::string file = dir.write("file.txt", "x");
    OpenPanel panel;  // files, one at a time
    // The folder is dropped because the panel takes files only, and of the two remaining files a
    // single selection keeps one.
    ModalHost::shared().chooseURLs({URL::fileURLWithPath(folder), URL::fileURLWithPath(file), URL::fileURLWithPath(file)});
    EXPECT_EQ(panel.runModal(), modalResponseOK);
    ASSERT_EQ(panel.urls().size(), 1u);
    EXPECT_EQ(panel.urls()[0].path(), file);

    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    // Multiple selection is on here, so the single result below can only come from the file being
    // refused by kind.
    panel.allowsMultipleSelection = true;
    ModalHost::shared().chooseURLs({URL::fileURLWithPath(file), URL::fileURLWithPath(folder)});
    panel.runModal();
    ASSERT_EQ(panel.urls().size(), 1u);
    EXPECT_EQ(panel.urls()[0].path(), folder);

    // A starting value that the callback must overwrite. It is checked right after
    // beginSheetModal(), so the callback has to run before that call returns, even with no window.
    long response = -5;
    ModalHost::shared().cancel();
    panel.beginSheetModal(nullptr, [&](long r) { response = r; });
    EXPECT_EQ(response, modalResponseCancel);
    // Cancelling also clears the URLs left by the previous run.
    EXPECT_TRUE(panel.urls().empty());
}

// A sheet takes its window's look (the window's own or the application's it follows); an alert or
// panel shown for no window takes the application's. Scripted answers still answer it.
TEST_F(Modal, AlertsAndPanelsShowInTheLookOfTheirWindowOrTheApplication) {
    const Appearance light = Appearance::aqua(), dark = Appearance::darkAqua();
    const auto name = [](const std::optional<Appearance>& look) { return look ? look->name : "none"; };
    struct Case {
        std::string name;
        Appearance application;
        bool forWindow;
        std::optional<Appearance> windowLook;  // none: the window follows the application
        Appearance expected;
    };
    const std::vector<Case> cases{
        {"dark window in a light application", light, true, dark, dark},
        {"light window in a dark application", dark, true, light, light},
        {"window following a dark application", dark, true, std::nullopt, dark},
        {"no window, dark application", dark, false, std::nullopt, dark},
        {"no window, light application", light, false, std::nullopt, light},
    };
    for (const auto& c : cases) {
        // This look is process-wide, so each case sets its own and the test resets the application
        // at the end.
        Application::shared().setAppearance(c.application);
        // Stays null in the cases without a window, and is passed on as such to the sheets.
        std::shared_ptr<Window> window;
        if (c.forWindow) {
            window = Window::make({0, 0, 200, 100});
            window->setAppearance(c.windowLook);
        }
        Alert alert = question();
        ModalHost::shared().pressButton(0);
        long response = -5;
        alert.beginSheetModal(window, [&](long r) { response = r; });
        EXPECT_EQ(response, alertFirstButtonReturn) << c.name;
        EXPECT_EQ(name(alert.appearance()), c.expected.name) << c.name;
        OpenPanel panel;
        ModalHost::shared().cancel();
        panel.beginSheetModal(window, [](long) {});
        EXPECT_EQ(name(panel.appearance()), c.expected.name) << c.name;
        // Without a window, runModal() must pick the same look as a sheet does. No answers are
        // scripted for these two runs; they end through the host's fallbacks.
        if (!window) {
            Alert modal = question();
            modal.runModal();
            EXPECT_EQ(name(modal.appearance()), c.expected.name) << c.name;
            panel.runModal();
            EXPECT_EQ(name(panel.appearance()), c.expected.name) << c.name;
        }
    }
    Application::shared().reset();
}

TEST(StatusAndPopover, PopoverShowsBelowItsAnchorAndCloses) {
    auto item = StatusBar::system().statusItem(30);
    ASSERT_TRUE(item->button());
    EXPECT_EQ(item->button()->frame().width(), 30);

    auto popover = Popover::make();
    auto content = std::make_shared<ViewController>();
    // The popover's window takes its size from this view, 200 by 120.
    content->setView(View::make({0, 0, 200, 120}));
    popover->contentViewController = content;
    popover->show(item->button()->bounds(), item->button(), RectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    EXPECT_TRUE(popover->window()->isVisible());
    EXPECT_EQ(popover->window()->frame().size, (Size{200, 120}));
    // With y pointing up, hanging from the minY edge means that the top of the popover meets the
    // bottom of the status item's window.
    EXPECT_EQ(popover->window()->frame().maxY(), item->window()->frame().minY());
    popover->performClose();
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(popover->window()->isVisible());
    // The status bar is shared, so the item is taken out again.
    StatusBar::system().removeStatusItem(item);
}

TEST(PreviewPanel, ShowsTheDataSourcesCurrentItem) {
    struct Source : PreviewPanelDataSource {
        long numberOfPreviewItems() override { return 2; }
        URL previewItem(long index) override { return URL::fileURLWithPath(index == 0 ? "/a" : "/b"); }
    };
    auto source = std::make_shared<Source>();
    auto& panel = PreviewPanel::shared();
    panel.setDataSource(source);
    // An index past the end is brought back to the last item: with two items, 7 becomes 1, which
    // is "/b".
    panel.currentPreviewItemIndex = 7;
    panel.reloadData();
    EXPECT_EQ(panel.currentItem()->path(), "/b");
    panel.makeKeyAndOrderFront();
    EXPECT_TRUE(panel.isVisible());
    panel.orderOut();
    // Removing the source leaves no current item, and the shared panel keeps nothing of this test.
    panel.setDataSource(nullptr);
    EXPECT_FALSE(panel.currentItem());
}

// The panel opens over the window the person previews from, not in a corner of the screen: over
// the middle of the key window, kept inside the work area near its edges, in the work area's middle
// with no window; while shown it stays where it is.
TEST(PreviewPanel, OpensOverTheMiddleOfTheKeyWindowInsideTheWorkArea) {
    Screen::setVisibleFrame(Rect{0, 40, 1440, 860});
    auto& panel = PreviewPanel::shared();
    const Size size = PreviewPanel::size;
    // The position is chosen when the panel opens, so it must start hidden, and no key or main
    // window from an earlier test may remain to attract it.
    panel.orderOut();
    Application::shared().setKeyWindow(nullptr);
    Application::shared().setMainWindow(nullptr);
    panel.makeKeyAndOrderFront();
    // The work area spans x 0 to 1440 and y 40 to 900, so its middle is (720, 470).
    EXPECT_EQ(panel.frame(), (Rect{720 - size.width / 2, 470 - size.height / 2, size.width, size.height}));
    panel.orderOut();

    const auto window = Window::make({300, 200, 800, 600});
    window->makeKeyAndOrderFront();
    panel.makeKeyAndOrderFront();
    // The middle of the window is 300 + 400 = 700 across and 200 + 300 = 500 up.
    EXPECT_EQ(panel.frame(), (Rect{700 - size.width / 2, 500 - size.height / 2, size.width, size.height}));
    // The window's middle is now (1500, 150), beyond the right edge of the work area. The visible
    // panel does not follow; once hidden and reopened it is pushed back inside, against the right
    // and bottom edges.
    window->setFrame({1300, 0, 400, 300});
    panel.makeKeyAndOrderFront();
    EXPECT_EQ(panel.frame().origin, (Point{700 - size.width / 2, 500 - size.height / 2})) << "moved while shown";
    panel.orderOut();
    panel.makeKeyAndOrderFront();
    EXPECT_EQ(panel.frame(), (Rect{1440 - size.width, 40, size.width, size.height}));
    panel.orderOut();
    window->close();
    // Drops the fixed work area so that later tests do not inherit it.
    Screen::setVisibleFrame(std::nullopt);
}

}  // namespace
