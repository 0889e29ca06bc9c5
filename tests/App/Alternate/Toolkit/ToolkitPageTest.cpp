/*
 * Clicks the toolkit page's buttons inside a real tab container and checks which screens open,
 * where they land among the container's children and how the buttons look afterwards. SetUp
 * registers two scenes that both build a FirstScreen, places the page at index 2 and selects it. A
 * click selects a screen that is added behind the page, and backAction on that screen selects the
 * page again. The tests therefore read the result from the container's selection, its child count
 * and its last transition.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shared/VelmoraMainBtnView.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/View.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

// Adds nothing to its base. Its type alone lets shownScreen tell a screen built by a registered
// scene from the toolkit page.
class FirstScreen : public VelmoraToolkitSuperViewController {};

class ToolkitPageTest : public test::AlternateFixture {
protected:
    void SetUp() override {
        for (const char* identifier : {"VelmoraUninstallerOverViewController", "VelmoraHiddenOverViewController"})
            platform::Storyboard::registerScene("velmoraproToolKitModel", identifier,
                                                [] { return std::make_shared<FirstScreen>(); });
        page = std::make_shared<VelmoraToolKitMainViewController>();
        // Two empty slots put the page at index 2, so the container starts with three children and
        // the first screen opened gets index 3.
        tabs = shownContainer({nullptr, nullptr, page});
        tabs->transtionViewController(0, 2, platform::transitionNone);
    }
    void click(int position) { platform::EventSimulator::click(*page->btnDict.at(static_cast<std::size_t>(position))); }
    // Gives null while the page itself, or anything else that is no FirstScreen, is selected, so
    // callers assert on the result before they use it.
    std::shared_ptr<FirstScreen> shownScreen() {
        return std::dynamic_pointer_cast<FirstScreen>(tabs->selectedViewController());
    }

    std::shared_ptr<VelmoraToolKitMainViewController> page;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
};

TEST_F(ToolkitPageTest, EightButtonsShowTheToolkitFeatures) {
    ASSERT_EQ(page->btnDict.size(), 8u);
    const auto& features = page->modelInfo.at(2)->featureInfo;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& button = *page->btnDict[i];
        // Tags run from 8 for the first button to 15 for the last; a feature's finder carries the
        // same number.
        EXPECT_EQ(button.tag(), 8 + static_cast<int>(i));
        EXPECT_EQ(button.title(), AlternateStyling::displayText(features[i].title));
        EXPECT_EQ(button.imageName, features[i].image);
        EXPECT_NE(std::dynamic_pointer_cast<VelmoraMainBtnView>(button.cell()), nullptr);
    }
}

// A larger window moves the buttons as one about the page's middle: their spacing stays and each
// face stays in the middle of its shadow.
TEST_F(ToolkitPageTest, AResizedPageKeepsTheButtonsTogetherOverTheirShadows) {
    auto& view = *page->view();
    // Converts a button's frame from its superview to the page, so that buttons with different
    // superviews can be compared. It reads the live frame, so the same call gives the new place
    // after a resize.
    const auto inPage = [&](std::size_t i) {
        const auto& button = *page->btnDict.at(i);
        return view.convertRectFrom(button.frame(), button.superview().get());
    };
    const double pitch = inPage(1).minX() - inPage(0).minX();
    view.setFrameSize({view.frame().width() + 400, view.frame().height() + 300});
    EXPECT_EQ(inPage(1).minX() - inPage(0).minX(), pitch);
    // Buttons 0 and 3 are the ends of a row: with outer edges at 100 and 700 the row's middle is
    // 400, which has to be the middle of the page.
    EXPECT_DOUBLE_EQ((inPage(0).minX() + inPage(3).maxX()) / 2, view.bounds().midX());
    for (std::size_t i = 0; i < page->btnDict.size(); ++i) {
        const auto face = page->btnDict[i]->frame(), shadow = page->btnBGDict[i]->frame();
        EXPECT_EQ(face.midX(), shadow.midX()) << i;
        EXPECT_EQ(face.midY(), shadow.midY()) << i;
    }
}

TEST_F(ToolkitPageTest, UninstallerAndPrivacyGetTwoScreensEachOpenedOnce) {
    const auto& toolkit = page->modelInfo.at(2);
    click(0);
    const auto uninstaller = shownScreen();
    ASSERT_NE(uninstaller, nullptr);
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideLeft);
    EXPECT_EQ(uninstaller->featureInfo()->finder, 8);
    EXPECT_EQ(uninstaller->modelInfo(), toolkit);
    EXPECT_EQ(uninstaller->windowDelegate(), uninstaller);
    uninstaller->backAction();
    EXPECT_EQ(tabs->selectedViewController(), page);
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideRight);

    click(2);
    const auto privacy = shownScreen();
    ASSERT_NE(privacy, nullptr);
    EXPECT_NE(privacy, uninstaller);
    EXPECT_EQ(privacy->featureInfo()->finder, 10);
    // The index key is the feature's title followed by the scene identifier. Both features use the
    // same scene, so the title is what keeps their two screens apart.
    const auto& uninstallerKey = toolkit->featureInfo[0].title + "VelmoraUninstallerOverViewController";
    const auto& privacyKey = toolkit->featureInfo[2].title + "VelmoraUninstallerOverViewController";
    EXPECT_EQ(VelmoraMainTabViewController::tabDictIndex().at(uninstallerKey), 3);
    EXPECT_EQ(VelmoraMainTabViewController::tabDictIndex().at(privacyKey), 4);

    // A second opening keeps the screen and what it holds.
    privacy->backAction();
    // The added category serves as a mark: a screen built anew or a feature filled again by the
    // second click would not hold exactly this one.
    uninstaller->featureInfo()->categoryInfo.push_back(CategoryInfo{.state = 1});
    click(0);
    EXPECT_EQ(shownScreen(), uninstaller);
    EXPECT_EQ(uninstaller->featureInfo()->categoryInfo.size(), 1u);
    // Three children from SetUp plus one screen for each of the two features; the second click on
    // the first button added none.
    EXPECT_EQ(tabs->children().size(), 5u);
}

TEST_F(ToolkitPageTest, AFeatureWithoutItsScreenOrAForeignSenderOpensNothing) {
    click(7);  // WiFi: its first screen is not built
    click(3);  // NTFS
    EXPECT_EQ(tabs->selectedViewController(), page);
    EXPECT_EQ(tabs->children().size(), 3u);
    // A button whose tag names no toolkit feature, and a sender that is no feature button.
    MainBtnView stray;
    stray.setTag(30);
    page->handleEvent(stray);
    platform::Control plain;
    // Tag 8 belongs to a real feature that does open, so the sender's type is the reason nothing
    // happens here.
    plain.setTag(8);
    page->handleEvent(plain);
    EXPECT_EQ(tabs->children().size(), 3u);
}

TEST_F(ToolkitPageTest, ComingBackShowsEveryButtonAtRest) {
    // The later checks read btnDict again instead of using this pointer, so they hold whether the
    // page keeps its buttons or replaces them, and the final count shows that none were added
    // twice.
    const auto hide = page->btnDict[5];
    hide->mouseEntered(platform::Event{});
    // The hover picture is named by putting "c" before the button's image name.
    EXPECT_EQ(hide->image(), platform::Image::named("c" + hide->imageName));
    click(5);
    ASSERT_NE(shownScreen(), nullptr);
    shownScreen()->backAction();
    EXPECT_EQ(page->btnDict[5]->image(), platform::Image::named(hide->imageName));
    EXPECT_FALSE(page->btnDict[5]->enterBtnAttri);
    EXPECT_EQ(page->btnDict.size(), 8u);
}

}  // namespace
}  // namespace sweepora
