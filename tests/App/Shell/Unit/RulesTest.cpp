/*
 * Checks the shell's decision rules with plain values and small hand-built view trees, without
 * starting the application. Most rules are tables of input and expected result: skin, swipe
 * target, button position, page tab, select-all box and category totals. The top bar test is the
 * exception, as it folds and unfolds one split view many times in a row, and each stage starts
 * from the layout the stage before it left.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/Shell/Base/SelectAllRule.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/MainWindow/ModuleSwipe.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/Shell/Start/Skin.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/SplitView.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

TEST(SkinTest, BrandKeyChoosesSkinStandardFirst) {
    const std::vector<std::pair<std::string, Skin>> cases{
        {"quillfen", Skin::standard},
        {"ostrelle", Skin::standard},
        {"velmora", Skin::alternate},
        {"tarnwell", Skin::alternate},
        {"ostrellevelmora", Skin::standard},
        {"Quillfen", Skin::none},
        {"acme", Skin::none},
        {"", Skin::none},
    };
    // The key containing both a standard and an alternate name gives standard, so the standard
    // names are tried first. Matching is by part of the key and by case: a capital first letter,
    // an unknown name and an empty key all give none.
    for (const auto& [company, skin] : cases) EXPECT_EQ(skinFor(company), skin) << company;
}

using test::swipe;

TEST(ModuleSwipeTest, NextOnNegativeDeltaPreviousOtherwiseWrapping) {
    // With three modules, -3 moves 1 to 2 and wraps 2 round to 0, while +2 wraps 0 back to 2. A
    // delta of exactly 0 counts as previous, so 1 goes to 0.
    EXPECT_EQ(ModuleSwipe::target(swipe(-3), 1, 3), 2);
    EXPECT_EQ(ModuleSwipe::target(swipe(-3), 2, 3), 0);
    EXPECT_EQ(ModuleSwipe::target(swipe(2), 0, 3), 2);
    EXPECT_EQ(ModuleSwipe::target(swipe(0), 1, 3), 0);
    for (const auto phase : {platform::EventPhase::none, platform::EventPhase::changed, platform::EventPhase::ended})
        EXPECT_FALSE(ModuleSwipe::target(swipe(-3, phase), 1, 3));
}

TEST(TopBarLayoutTest, ButtonsSpacedAroundTheCentre) {
    // Around a centre of 450, an odd count puts its middle button at 420 and the others 150 apart.
    // An even count puts the inner pair at 450 - 90 and 450 + 90, with the next ones 150 further
    // out, at 210 and 690.
    const std::vector<std::pair<int, std::vector<double>>> cases{
        {1, {420}}, {2, {360, 540}}, {3, {270, 420, 570}}, {4, {210, 360, 540, 690}}};
    for (const auto& [count, lefts] : cases)
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(TopMainViewController::buttonX(i, count, 450), lefts[i]) << count << "/" << i;
}

// A frame of a split view stacking the bar, the page tabs and a closed pane: the bar's pane gives its
// length to the tabs' while a page has it folded away, and takes it back whole, however often asked.
TEST(TopBarLayoutTest, APageFoldsTheBarPaneOfASplitFrame) {
    auto root = std::make_shared<platform::ViewController>();
    for (int i = 0; i < 2; ++i) root->addChild(std::make_shared<platform::ViewController>());
    root->children()[1]->addChild(std::make_shared<platform::ViewController>());
    // The page sits one level below the second child, so rootHolding has to climb through its
    // parent to reach the root's view.
    const auto& page = *root->children()[1]->children()[0];
    auto split = platform::SplitView::make({0, 0, 900, 600});
    split->isVertical = false;
    for (const auto& child : root->children()) {
        auto pane = platform::View::make({0, 0, 900, 100});
        pane->addSubview(child->view());
        split->addArrangedSubview(pane);
    }
    split->addArrangedSubview(platform::View::make({0, 0, 900, 0}));
    // The first divider gives the bar 70, and the second goes to the bottom edge at 600 so that
    // the third pane stays closed. The lengths are recorded only after both moves, as every later
    // comparison uses them.
    split->setPosition(70, 0);
    split->setPosition(600, 1);
    auto frame = platform::View::make({0, 0, 900, 600});
    frame->addSubview(split);
    root->setView(frame);
    const auto panes = split->arrangedSubviews();
    const auto lengths = [&] {
        return std::vector<double>{panes[0]->frame().height(), panes[1]->frame().height(), panes[2]->frame().height()};
    };
    const auto before = lengths();
    ASSERT_EQ(before[0], 70);

    const auto held = TopBarLayout::rootHolding(page);
    ASSERT_EQ(held, frame);
    EXPECT_EQ(TopBarLayout::rootHolding(*root->children()[0]), nullptr) << "the bar is not in the tabs' pane";

    const auto folded = [&] {
        EXPECT_TRUE(panes[0]->isHidden());
        EXPECT_EQ(lengths(), (std::vector<double>{0, before[0] + before[1], 0}));
    };
    const auto shown = [&] {
        EXPECT_FALSE(panes[0]->isHidden());
        EXPECT_EQ(lengths(), before);
    };
    int done = 0;
    // A duration of 0 folds before the call returns, so no clock is needed yet. The second call
    // finds the bar folded already and still reports completion, hence two.
    for (int twice = 0; twice < 2; ++twice) TopBarLayout::foldTopBar(*held, 0, [&] { ++done; });
    EXPECT_EQ(done, 2);
    folded();
    for (int twice = 0; twice < 2; ++twice) TopBarLayout::setTopBarShown(*held, true);
    shown();

    // Over half a second the bar's pane closes and the tabs' grows; leaving half way, or before the
    // first step, stops the fold and gives the bar back whole.
    const auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::setDefaultClock(clock);
    // Time moves only here. Advancing the clock makes the fold's steps due, and draining the main
    // queue runs them on this thread, so the test never sleeps.
    const auto step = [&](int ms) {
        clock->advance(std::chrono::milliseconds(ms));
        platform::MainQueue::shared().drain();
    };
    TopBarLayout::foldTopBar(*held, 0.5, [&] { ++done; });
    // Half way through the 500 ms the bar is strictly between 0 and 70, and what it has lost the
    // tabs have gained, so the sum stays the same.
    step(250);
    EXPECT_GT(panes[0]->frame().height(), 0);
    EXPECT_LT(panes[0]->frame().height(), before[0]);
    EXPECT_EQ(panes[0]->frame().height() + panes[1]->frame().height(), before[0] + before[1]);
    TopBarLayout::setTopBarShown(*held, true);
    // 250 + 500 ms is past the fold's end, so a fold that was still running would have closed the
    // bar by now.
    step(500);
    shown();
    TopBarLayout::foldTopBar(*held, 0.5, [&] { ++done; });
    TopBarLayout::setTopBarShown(*held, true);
    step(600);
    shown();
    EXPECT_EQ(done, 2) << "a fold stopped never says it is done";
    TopBarLayout::foldTopBar(*held, 0.5, [&] { ++done; });
    step(600);
    folded();
    EXPECT_EQ(done, 3);
    TopBarLayout::setTopBarShown(*held, false);
    folded();
    TopBarLayout::setTopBarShown(*held, true);
    shown();
    // The default clock is shared by the whole process, so it must not stay set to this manual one
    // for the tests that follow.
    platform::Clock::setDefaultClock(nullptr);
}

TEST(ToolKitRoutingTest, PageKeysAndStatusRawValues) {
    using S = ToolKitSuperViewController;
    const auto& table = S::ViewDictionary();
    EXPECT_EQ(table.size(), 15u);
    // Fifteen keys, fifteen different tabs, lowest 0 and highest 14: together these prove that the
    // tabs are exactly 0 to 14, with no gap and no tab shared by two keys.
    std::set<int> tabs;
    for (const auto& [key, tab] : table) tabs.insert(tab);
    EXPECT_EQ(tabs.size(), 15u);
    EXPECT_EQ(*tabs.begin(), 0);
    EXPECT_EQ(*tabs.rbegin(), 14);
    EXPECT_EQ(S::tabIndex("NTFS", S::statusEnum::detail), 14);
    EXPECT_EQ(S::tabIndex("HideOverview", S::statusEnum::overview), std::nullopt);
    // The status decides as much as the page does: "Hide" has a tab for one status and none for
    // another, and a missing pair gives nullopt instead of a default tab.
    EXPECT_EQ(S::tabIndex("Hide", S::statusEnum::hideHideView), 3);
    EXPECT_EQ(S::tabIndex("Hide", S::statusEnum::rootView), std::nullopt);
    EXPECT_EQ(S::tabIndex("NTFS", S::statusEnum::watchFile), std::nullopt);
    // Status texts are matched by exact case, so "Hideview" is known and "HideView" is not.
    EXPECT_EQ(S::status("Hideview"), S::statusEnum::hideHideView);
    EXPECT_EQ(S::status("HideView"), std::nullopt);
    EXPECT_EQ(S::rawValue(S::statusEnum::watchFile), "WatchFile");
}

TEST(SelectAllRuleTest, BoxAndLabelFromStates) {
    struct Case {
        std::vector<int64_t> states;
        int box;
        std::string label;
    };
    const std::vector<Case> cases{
        {{}, platform::stateOff, "Select All"},       {{1, 1}, platform::stateOn, "Deselect All"},
        {{0, 0}, platform::stateOff, "Select All"},   {{1, -1}, platform::stateMixed, "Select All"},
        {{1, 0}, platform::stateMixed, "Select All"}, {{-1}, platform::stateMixed, "Select All"},
    };
    // Only a list that is entirely on offers "Deselect All". A single -1 makes the box mixed even
    // with no other item beside it, and an empty list counts as off.
    for (const auto& c : cases) {
        const auto rule = SelectAllRule::over(c.states);
        EXPECT_EQ(rule.boxState, c.box) << ::testing::PrintToString(c.states);
        EXPECT_EQ(rule.labelKey, c.label) << ::testing::PrintToString(c.states);
    }
}

CategoryInfo categoryOf(std::vector<int64_t> states, int64_t keptState) {
    CategoryInfo category;
    category.state = keptState;
    // Sizes rise from 10, so a category with two items always adds up to 10 + 11 = 21, whatever
    // their states.
    int64_t size = 10;
    for (const auto state : states) category.details.push_back(DetailInfo::make({.state = state, .size = size++}));
    return category;
}

TEST(ToolKitSelectionTest, CategoriesAfterACleanTakeTheirItemsStatesAndSizes) {
    // Each category starts with a state that differs from the expected one, such as 7 for the
    // items {1, 0}, so a result that merely kept the old state would fail.
    const auto result = ToolKitSuperViewController::updateLeftCategoryState(
        {categoryOf({1, 1}, 0), categoryOf({1, -1}, 0), categoryOf({0, 0}, 1), categoryOf({1, 0}, 7),
         categoryOf({}, 1)});
    // Items partly on and partly off make their category mixed, as everywhere in the model.
    const std::vector<int64_t> states{1, -1, 0, -1, 0};
    const std::vector<int64_t> sizes{21, 21, 21, 21, 0};
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(result[i].state, states[i]) << i;
        EXPECT_EQ(result[i].size, sizes[i]) << i;
    }
    const auto [size, count] = ToolKitSuperViewController::getTotalSizeAndFileNumberInCategory(result);
    // Items that are off count as well: four categories of 21 make 84, and four times two items
    // make 8.
    EXPECT_EQ(size, 84);
    EXPECT_EQ(count, 8);
}

TEST(ToolKitSelectionTest, OpenPanelForOneFileOrFolderStaysWithTheAppAndHidesDotFiles) {
    const auto panel = ToolKitSuperViewController::getOpenPanel(true, true, false);
    EXPECT_TRUE(panel->canChooseFiles);
    EXPECT_TRUE(panel->canChooseDirectories);
    EXPECT_FALSE(panel->allowsMultipleSelection);
    EXPECT_FALSE(panel->canHide);
    EXPECT_FALSE(panel->showsHiddenFiles);
    // Shows that the false canHide above was set by getOpenPanel and is not simply the panel's
    // default.
    EXPECT_TRUE(platform::OpenPanel().canHide) << "a panel hides with the application unless told not to";
}

}  // namespace
}  // namespace sweepora
