#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/Shell/Base/TopBarFolding.h"
#include "App/Shell/Base/TopBarLayout.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "tests/App/Shell/Support/TopBarFoldSteps.h"

namespace sweepora {
namespace {

using platform::Rect;

// A page whose search field shows only while the bar is away.
class FoldingPage : public TopBarFolding<platform::ViewController> {
public:
    std::shared_ptr<platform::SearchField> search = std::make_shared<platform::SearchField>(Rect{0, 0, 100, 22});

protected:
    std::shared_ptr<platform::SearchField> foldingSearchField() const override { return search; }
};

// A window's frame: a bar above page tabs that hold `page`.
class TopBarFoldingTest : public ::testing::Test {
protected:
    TopBarFoldingTest() {
        root->addChild(std::make_shared<platform::ViewController>());
        root->addChild(tabs);
        tabs->addChild(page);
        root->setView(TopBarLayout::makeRootView(root->children(), {0, 0, 900, 600}, 70));
    }
    ~TopBarFoldingTest() override { platform::Clock::setDefaultClock(nullptr); }

    platform::View& pagesHolder() { return *root->view()->subviews()[1]; }
    bool barShown() { return !root->children()[0]->view()->isHidden(); }
    void step(std::chrono::milliseconds by) {
        clock->advance(by);
        platform::MainQueue::shared().drain();
    }

    std::shared_ptr<platform::ViewController> root = std::make_shared<platform::ViewController>();
    std::shared_ptr<platform::ViewController> tabs = std::make_shared<platform::ViewController>();
    std::shared_ptr<FoldingPage> page = std::make_shared<FoldingPage>();
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

TEST_F(TopBarFoldingTest, ThePageRisesOverTheBarForHalfASecondAndTheBarComesBackAtOnce) {
    test::expectFoldsTheTopBarOverHalfASecond(*page, page->search);
}

// Leaving before the fold is done: the bar stays and its fold never ends. A window resized while it
// folds ends with the page filling its new height; shown again while folded, nothing moves.
TEST_F(TopBarFoldingTest, AFoldFollowsTheWindowAndLeavingStopsIt) {
    platform::Clock::setDefaultClock(clock);
    page->viewWillAppear();
    page->viewDidAppear();
    step(std::chrono::milliseconds(100));
    root->view()->setFrameSize({900, 700});
    step(std::chrono::milliseconds(500));
    EXPECT_EQ(pagesHolder().frame(), (Rect{0, 0, 900, 700}));
    EXPECT_FALSE(barShown());
    page->viewDidAppear();
    step(std::chrono::milliseconds(0));
    EXPECT_EQ(pagesHolder().frame(), (Rect{0, 0, 900, 700}));
    EXPECT_FALSE(barShown());

    page->viewWillDisappear();
    page->viewWillAppear();
    page->viewDidAppear();
    step(std::chrono::milliseconds(100));
    page->viewWillDisappear();
    step(std::chrono::milliseconds(600));
    EXPECT_TRUE(barShown());
    EXPECT_EQ(pagesHolder().frame(), (Rect{0, 0, 900, 630}));
    EXPECT_TRUE(page->search->isHidden()) << "a fold stopped never shows the search field";
}

// Held outside a window's frame, the page folds nothing and its search field stays hidden.
TEST_F(TopBarFoldingTest, OutsideAFrameNothingFolds) {
    const auto alone = std::make_shared<FoldingPage>();
    platform::Clock::setDefaultClock(clock);
    alone->viewWillAppear();
    alone->viewDidAppear();
    step(std::chrono::milliseconds(600));
    EXPECT_TRUE(alone->search->isHidden());
    EXPECT_TRUE(barShown());
}

}  // namespace
}  // namespace sweepora
