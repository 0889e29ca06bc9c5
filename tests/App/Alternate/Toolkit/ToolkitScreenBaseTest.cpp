/*
 * Checks the behaviour that toolkit screens inherit from their base: the select-all box, a click
 * on a category's box, the step from feature tag to index, and the way back. Most tests call the
 * base's methods directly on loose controls, with screenWith supplying a screen that is its own
 * delegate. The last one needs a tab container, because going back changes the container's
 * selection.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/Modules.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

// Overrides nothing, so what the tests see is the base's own behaviour.
class Screen : public VelmoraToolkitSuperViewController {};

class ToolkitScreenBaseTest : public test::AlternateFixture {
protected:
    // A screen that is its own delegate, holding categories of `states` numbered 0, 1, 2 ..., each
    // with two items of that state.
    std::shared_ptr<Screen> screenWith(const std::vector<int64_t>& states) {
        auto screen = std::make_shared<Screen>();
        FeatureInfo feature;
        for (std::size_t i = 0; i < states.size(); ++i) {
            // The finder stores the category's position in the full list. A filtered copy keeps
            // it, which is how a row can still be traced to its category.
            CategoryInfo category{.state = states[i], .finder = static_cast<int64_t>(i)};
            for (int item = 0; item < 2; ++item) {
                DetailFields fields;
                // A negative state stands for a partly ticked category, so its two items get 0 and
                // 1. States {0, -1, 0} give the item pairs 0/0, 0/1 and 0/0.
                fields.state = states[i] < 0 ? item : states[i];
                category.details.push_back(std::make_shared<DetailInfo>(fields));
            }
            feature.categoryInfo.push_back(category);
        }
        screen->featureInfo() = feature;
        screen->modelInfo() = Modules::modelInfo().at(2);
        screen->setWindowDelegate(screen);
        return screen;
    }
};

TEST_F(ToolkitScreenBaseTest, SelectAllReadsTheDelegateUnlessGivenCategories) {
    const auto screen = screenWith({1, 1});
    auto box = platform::Button::checkBox("");
    box->setAllowsMixedState(true);
    auto label = platform::TextField::label("");
    // An empty list counts as no list given: the box follows the delegate's two ticked categories
    // and turns on.
    screen->updateLaftSelectAll(*box, *label, {});
    EXPECT_EQ(box->state(), platform::stateOn);
    EXPECT_EQ(label->stringValue(), AlternateStyling::displayText("Deselect All"));
    // The list passed in wins over the delegate, whose categories are still all ticked.
    screen->updateLaftSelectAll(*box, *label, {CategoryInfo{.state = 0}});
    EXPECT_EQ(box->state(), platform::stateOff);
    // Without a delegate there is nothing to tick.
    Screen lone;
    // Turned on first, so that the off state expected below must come from the call and not from
    // the step before.
    box->setState(platform::stateOn);
    lone.updateLaftSelectAll(*box, *label);
    EXPECT_EQ(box->state(), platform::stateOff);
    EXPECT_EQ(label->stringValue(), AlternateStyling::displayText("Select All"));
}

TEST_F(ToolkitScreenBaseTest, ACategoryClickTicksTheCategoryItsRowCarries) {
    const auto screen = screenWith({0, -1, 0});
    auto box = platform::Button::checkBox("");
    box->setAllowsMixedState(true);
    box->setState(platform::stateMixed);
    auto table = platform::TableView::make();
    // Any value that cannot be the result will do; it shows that the call writes the index.
    int current = 7;
    // A filtered list whose first row is category 1: the click reaches category 1, not row 0's.
    screen->leftCategoryClickState(*table, *box, current,
                                   std::vector<CategoryInfo>{screen->featureInfo()->categoryInfo[1]});
    EXPECT_EQ(box->state(), platform::stateOn);
    EXPECT_EQ(current, -1);  // a box that stands in no row of the table
    box->setState(platform::stateOn);
    // Row 0 of this list is category 1 of the screen. Its items start as 0 and 1 and must both end
    // as 1, while category 0 stays untouched.
    screen->leftCategoryClickUpdateInfo(0, *box, std::vector<CategoryInfo>{screen->featureInfo()->categoryInfo[1]});
    EXPECT_EQ(screen->featureInfo()->categoryInfo[0].state, 0);
    EXPECT_EQ(screen->featureInfo()->categoryInfo[1].state, 1);
    for (const auto& item : screen->featureInfo()->categoryInfo[1].details) EXPECT_EQ(item->state, 1);
    // A row outside the list changes nothing.
    screen->leftCategoryClickUpdateInfo(5, *box);
    EXPECT_EQ(screen->featureInfo()->categoryInfo[2].state, 0);
}

TEST_F(ToolkitScreenBaseTest, FeatureTagsBecomeToolkitIndicesAndBackGoesToTheToolkitPage) {
    const auto screen = screenWith({});
    // The index is the tag less the first toolkit tag: 13 - 8 = 5 and 8 - 8 = 0. A bare screen,
    // without what screenWith sets, returns the tag unchanged.
    EXPECT_EQ(screen->getFeatureTag(13), 5);
    EXPECT_EQ(screen->getFeatureTag(8), 0);
    EXPECT_EQ(Screen().getFeatureTag(13), 13);

    const auto tabs = shownContainer();
    tabs->addChildTab(screen);
    // The added screen sits behind the container's three default children, hence index 3.
    tabs->transtionViewController(0, 3, platform::transitionSlideLeft);
    screen->backAction();
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), VelmoraMainTabViewController::tabDictIndex().at("ToolKit"));
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideRight);
    Screen().backAction();  // outside the container: nothing
}

}  // namespace
}  // namespace sweepora
