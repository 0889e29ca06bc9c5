#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/Shell/Base/TopBarLayout.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ManualClock.h"

namespace sweepora::test {

// `page`, shown in the page tabs of a window's top-bar frame (a bar over the tabs, or a split view of
// their panes), leaves and appears again on a clock the test moves. Leaving gives the bar back at
// once, the tabs at their height below it. Appearing, nothing moves until the clock does; for half a
// second the tabs rise over the bar to the frame's top, growing from where they were, the bar still
// shown and `search` (when given) still hidden; then the bar goes, the tabs fill the frame and
// `search` shows.
inline void expectFoldsTheTopBarOverHalfASecond(platform::ViewController& page,
                                                const std::shared_ptr<platform::SearchField>& search) {
    const auto root = TopBarLayout::rootHolding(page);
    ASSERT_NE(root, nullptr);
    const auto frame = page.parent()->parent();
    ASSERT_FALSE(frame->children().empty());
    const auto bar = frame->children().front()->view(), tabs = page.parent()->view()->superview();
    ASSERT_NE(tabs, nullptr);
    const auto barShown = [&] { return !bar->isHiddenOrHasHiddenAncestor(); };
    const auto searchShown = [&] { return search && !search->isHidden(); };

    page.viewWillDisappear();
    EXPECT_TRUE(barShown()) << "the bar is back at once";
    const double height = root->frame().height(), below = height - bar->frame().height();
    const auto shown = tabs->frame();
    EXPECT_EQ(shown.size, (platform::Size{root->frame().width(), below}));

    const auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::setDefaultClock(clock);
    const auto step = [&](std::chrono::milliseconds by) {
        clock->advance(by);
        platform::MainQueue::shared().drain();
    };
    page.viewWillAppear();
    page.viewDidAppear();
    platform::MainQueue::shared().drain();
    EXPECT_EQ(tabs->frame().height(), below) << "nothing moves before the clock does";
    EXPECT_TRUE(barShown());
    EXPECT_FALSE(searchShown());
    step(std::chrono::milliseconds(250));
    EXPECT_TRUE(tabs->frame().contains(shown)) << "the tabs grow from where they were";
    EXPECT_GT(tabs->frame().height(), below) << "the tabs rise over the bar";
    EXPECT_LT(tabs->frame().height(), height) << "half way after a quarter of a second";
    EXPECT_TRUE(barShown());
    EXPECT_FALSE(searchShown());
    step(std::chrono::milliseconds(300));
    EXPECT_EQ(tabs->frame().height(), height);
    EXPECT_FALSE(barShown()) << "the bar goes once the fold is done";
    EXPECT_EQ(searchShown(), search != nullptr) << "the search field shows once the fold is done";
    platform::Clock::setDefaultClock(nullptr);
}

}  // namespace sweepora::test
