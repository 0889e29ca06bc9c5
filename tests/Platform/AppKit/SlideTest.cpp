/*
 * Switches a tab controller between two pages in a window and checks how the change is drawn:
 * which views slide, where each one is on the way, and when the slide lets go. Selecting a tab
 * with a sliding option starts a ViewSlide on the controller's container view, and the tests find
 * it again through ViewSlide::running. Time comes from a manual clock that the fixture installs as
 * the default, so positions can be checked at exact moments instead of by waiting.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/TabViewController.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/ManualClock.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

class SlideTest : public ::testing::Test {
protected:
    // The manual clock becomes the default before the pages go into the window, so whatever starts
    // from here on takes its time from it.
    void SetUp() override {
        Clock::setDefaultClock(clock);
        for (int i = 0; i < 2; ++i) {
            pages[i] = std::make_shared<ViewController>();
            tabs->addChildTab(pages[i]);
        }
        window->setContentViewController(tabs);
        window->orderFront();
    }
    // One second outlasts the quarter-second slide, so a slide the test left running, as the
    // second test does, ends on this clock before the default clock comes back.
    void TearDown() override {
        clock->advance(1s);
        AnimationClock::update();
        Clock::setDefaultClock(nullptr);
    }
    // The clock moves first, so that the update sees the new time.
    void advance(std::chrono::milliseconds by) {
        clock->advance(by);
        AnimationClock::update();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<TabViewController> tabs = std::make_shared<TabViewController>();
    std::shared_ptr<ViewController> pages[2];
    std::shared_ptr<Window> window = Window::make({0, 0, 400, 300});
};

// The tree is final at once (the shell's controllers rely on it); what is drawn slides over a
// quarter of a second, eased at both ends.
TEST_F(SlideTest, SlidesMoveTheDrawnViewsOnTheAnimationClock) {
    struct Case {
        unsigned options;
        // Where the incoming view starts: one container width to the right (1) or left (-1), one
        // height below (-1) or above (1).
        double side;
        double below = 0;
    };
    for (const auto& c :
         {Case{transitionSlideLeft, 1}, Case{transitionSlideForward, 1}, Case{transitionSlideRight, -1},
          Case{transitionSlideBackward, -1}, Case{transitionSlideUp, 0, -1}, Case{transitionSlideDown, 0, 1}}) {
        tabs->transitionOptions = c.options;
        // With two pages, 1 - from is the other page, so each case makes a real change of tab from
        // where the last case ended.
        const int from = tabs->selectedTabViewItemIndex(), to = 1 - from;
        tabs->setSelectedTabViewItemIndex(to);
        const auto container = tabs->view();
        const Rect bounds = container->bounds();
        const double enteringFrom = c.side * bounds.size.width;
        const double enteringFromY = c.below * bounds.size.height;
        ASSERT_EQ(container->subviews().size(), 1u);
        EXPECT_EQ(container->subviews()[0], pages[to]->view());
        EXPECT_EQ(pages[to]->view()->frame(), container->bounds());

        auto slide = ViewSlide::running(*container);
        ASSERT_NE(slide, nullptr) << c.options;
        EXPECT_EQ(slide->incoming(), pages[to]->view());
        EXPECT_EQ(slide->outgoing(), pages[from]->view());
        EXPECT_EQ(slide->incomingFrame(), bounds.offsetBy(enteringFrom, enteringFromY));
        EXPECT_EQ(slide->outgoingFrame(), bounds);
        EXPECT_TRUE(AnimationClock::hasRunningAnimations()) << "the backend keeps painting";

        advance(125ms);
        EXPECT_DOUBLE_EQ(slide->progress(), 0.5);
        // Both views travel together, half a container each at the midpoint: in a container 400
        // wide, a left slide has the incoming view at 200 and the outgoing one at -200.
        EXPECT_DOUBLE_EQ(slide->incomingFrame().origin.x, enteringFrom / 2);
        EXPECT_DOUBLE_EQ(slide->outgoingFrame().origin.x, -enteringFrom / 2);
        EXPECT_DOUBLE_EQ(slide->incomingFrame().origin.y, enteringFromY / 2);
        EXPECT_DOUBLE_EQ(slide->outgoingFrame().origin.y, -enteringFromY / 2);

        advance(125ms);
        EXPECT_EQ(ViewSlide::running(*container), nullptr) << c.options;
        EXPECT_EQ(container->slide(), nullptr) << "the outgoing view is let go";
    }
}

TEST_F(SlideTest, NoneAndCrossfadeSwapAtOnceAndANewSlideReplacesARunningOne) {
    for (const unsigned options : {unsigned(transitionNone), unsigned(transitionCrossfade)}) {
        tabs->transitionOptions = options;
        tabs->setSelectedTabViewItemIndex(1 - tabs->selectedTabViewItemIndex());
        EXPECT_EQ(ViewSlide::running(*tabs->view()), nullptr) << options;
    }
    // The two swaps above cancel out, so the page selected at the start is selected again and
    // choosing page 1 starts a slide.
    tabs->transitionOptions = transitionSlideLeft;
    tabs->setSelectedTabViewItemIndex(1);
    advance(100ms);
    // The first slide is 100 of its 250 ms in; the new one starts from zero, not from where the
    // old one stood.
    tabs->setSelectedTabViewItemIndex(0);
    const auto slide = ViewSlide::running(*tabs->view());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->incoming(), pages[0]->view());
    EXPECT_DOUBLE_EQ(slide->progress(), 0.0);
}

}  // namespace
