#include <gtest/gtest.h>

#include "App/Model/Modules.h"
#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Shell/FeatureWindow/MainWindowController.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/SplitView.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

constexpr int systemJunk = 0;

class CleanWindowFrameTest : public test::CleanWindowFixture {
protected:
    ~CleanWindowFrameTest() override { SwitchLanguageService::changeLanguage("en"); }

    std::shared_ptr<platform::ViewController> topBar() const { return window->contentViewController()->children().at(0); }
    // The texts of the top bar that a person sees: its shown buttons and labels.
    static std::vector<std::string> shownTexts(const platform::View& view) {
        std::vector<std::string> texts;
        for (const auto& sub : view.subviews()) {
            if (sub->isHidden()) continue;
            if (const auto button = std::dynamic_pointer_cast<platform::Button>(sub)) texts.push_back(button->title());
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sub))
                texts.push_back(field->stringValue());
            for (auto& text : shownTexts(*sub)) texts.push_back(std::move(text));
        }
        return texts;
    }
    // The shown button of the bar that carries the logo.
    static std::shared_ptr<platform::Button> logoButton(const platform::View& view) {
        for (const auto& sub : view.subviews()) {
            if (sub->isHidden()) continue;
            const auto button = std::dynamic_pointer_cast<platform::Button>(sub);
            if (button && button->image() && button->image()->name() == "logo") return button;
            if (auto inside = logoButton(*sub)) return inside;
        }
        return nullptr;
    }
};

// The bar shows the module, not the feature, on the logo's button in the chosen language and
// follows a change of language; the window keeps the feature's title as the module table has it.
TEST_F(CleanWindowFrameTest, TopBarShowsTheModuleInTheChosenLanguageAndTheWindowTheFeaturesTitle) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    const std::string module = link()->modelInfo()->title;
    const std::string feature = link()->featureInfo()->title;
    ASSERT_EQ(feature, "System Junk");
    for (const std::string language : {"ja", "de", "en"}) {
        SwitchLanguageService::changeLanguage(language);
        drainMain();
        EXPECT_EQ(window->title(), feature) << language;
        const auto button = logoButton(*topBar()->view());
        ASSERT_NE(button, nullptr) << language;
        EXPECT_EQ(button->title(), SwitchLanguageService::getLocalString(module)) << language;
        EXPECT_EQ(shownTexts(*topBar()->view()), (std::vector<std::string>{button->title()})) << language;
    }
    SwitchLanguageService::changeLanguage("de");
    drainMain();
    EXPECT_EQ(logoButton(*topBar()->view())->title(), "Bereinigen");
    window->close();
    window->makeKeyAndOrderFront();
    drainMain();
    EXPECT_EQ(window->title(), feature) << "shown again";
}

// Without a feature the window carries the product's name and the bar the module's empty title.
TEST_F(CleanWindowFrameTest, WindowWithoutFeatureIsTitledWithTheProduct) {
    const auto controller =
        platform::Storyboard("proCleanModel").instantiateAs<MainWindowController>("MainWindowController");
    ASSERT_NE(controller, nullptr);
    controller->showWindow();
    drainMain();
    window = controller->window();
    EXPECT_EQ(window->title(), "LumivexPro");
    const auto button = logoButton(*topBar()->view());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "");
}

// The window's content is a split view of at least three panes: the bar on top, as high as it is
// made whatever the window's size, and the page tabs below it.
TEST_F(CleanWindowFrameTest, ContentIsASplitViewWithTheBarOnTopOfThePages) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    auto& root = *window->contentViewController();
    ASSERT_FALSE(root.view()->subviews().empty());
    const auto split = std::dynamic_pointer_cast<platform::SplitView>(root.view()->subviews().front());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CleanRootViewController>(window->contentViewController())->frameSplitView.lock(),
              split);
    const auto& panes = split->arrangedSubviews();
    ASSERT_GE(panes.size(), 3u);
    EXPECT_TRUE(root.children().at(0)->view()->isDescendantOf(*panes[0]));
    EXPECT_TRUE(root.children().at(1)->view()->isDescendantOf(*panes[1]));
    const auto inWindow = [](platform::ViewController& page) {
        return page.view()->convertRectTo(page.view()->bounds(), nullptr);
    };
    const double barHeight = inWindow(*root.children().at(0)).height();
    EXPECT_GT(barHeight, 0);
    // Only the screens move the panes: a person's drag on the bar's lower edge leaves it as it is.
    const double edge = window->contentView()->bounds().height() - barHeight;
    platform::EventSimulator::drag(*window, {20, edge}, {20, edge - 200});
    EXPECT_EQ(inWindow(*root.children().at(0)).height(), barHeight);
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 200}});
    const auto content = window->contentView()->bounds();
    EXPECT_EQ(inWindow(*root.children().at(0)),
              (platform::Rect{0, content.height() - barHeight, content.width(), barHeight}));
    EXPECT_EQ(inWindow(*root.children().at(1)), (platform::Rect{0, 0, content.width(), content.height() - barHeight}));
}

}  // namespace
}  // namespace sweepora
