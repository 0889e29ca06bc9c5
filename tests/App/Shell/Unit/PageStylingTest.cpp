/*
 * Runs PageStyling's helpers on bare platform controls and checks the titles, shadow strip and
 * colours they leave behind. Two helpers keep their memory with the caller: the sort titles in a
 * map, the shadow strip in a shared pointer. Both are therefore called repeatedly with the same
 * variable, since what matters is how a later call reuses what an earlier one stored.
 */
#include <gtest/gtest.h>

#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

using PageStylingTest = test::ShellFixture;

TEST_F(PageStylingTest, SortTitlesFindTheirSourceAgainAfterEachLanguageChange) {
    auto sort = platform::PopUpButton::make();
    sort->addItem("Name");
    std::map<std::string, std::string> itemName;
    // The same map goes into each call because the pop-up holds only the translated title. From
    // "Nom" the source "Name" can be found again only through the entry the French call stored;
    // "Nombre" and the return to English depend on that.
    const auto titleIn = [&](const std::string& language) {
        SwitchLanguageService::changeLanguage(language);
        PageStyling::setSortTitle(*sort, itemName);
        return sort->item(0)->title;
    };
    EXPECT_EQ(titleIn("en"), "Name");
    EXPECT_EQ(itemName.at("Name"), "Name");
    EXPECT_EQ(titleIn("fr"), "Nom");
    EXPECT_EQ(itemName.at("Nom"), "Name");
    EXPECT_EQ(sort->title(), "Nom") << "the button shows its chosen item in the language";
    EXPECT_EQ(titleIn("fr"), "Nom") << "a second call in the same language changes nothing";
    EXPECT_EQ(titleIn("es"), "Nombre");
    EXPECT_EQ(titleIn("en"), "Name");
}

TEST_F(PageStylingTest, DarkTopShadowIsMadeOnceAndFollowsTheMainWindow) {
    auto page = platform::View::make({0, 0, 400, 600});
    std::shared_ptr<platform::View> strip;
    PageStyling::setDrakTopShadowView(*page, strip);
    EXPECT_EQ(strip, nullptr) << "no main window: not dark, nothing made";
    const auto window = showMainWindow();
    window->setAppearance(platform::Appearance::darkAqua());
    PageStyling::setDrakTopShadowView(*page, strip);
    ASSERT_NE(strip, nullptr);
    // The strip lies along the page's top edge with y counted from the bottom: 600 - 8 = 592.
    EXPECT_EQ(strip->frame(), (platform::Rect{0, 592, 400, 8}));
    EXPECT_EQ(strip->layer()->shadowOpacity(), 1.0f);
    // Kept to prove reuse: a light window hides this view, and the next dark one shows the same
    // object again, so the page still has one subview.
    const auto made = strip;
    window->setAppearance(platform::Appearance::aqua());
    PageStyling::setDrakTopShadowView(*page, strip);
    EXPECT_TRUE(made->isHidden());
    window->setAppearance(platform::Appearance::darkAqua());
    PageStyling::setDrakTopShadowView(*page, strip);
    EXPECT_EQ(strip, made);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(page->subviews().size(), 1u);
}

TEST_F(PageStylingTest, SearchFieldAndSortPopUpTakeTheirLook) {
    platform::SearchField search;
    PageStyling::setSearchTitle(search);
    EXPECT_EQ(search.placeholderString, SwitchLanguageService::getLocalString("Search"));
    EXPECT_EQ(search.layer()->cornerRadius(), 11.0);
    EXPECT_EQ(search.layer()->borderColor(), UIInfo::nsColor("clean_junkfile_seachfield_color"));
    auto sort = platform::PopUpButton::make();
    sort->addItems({"Name", "Size"});
    PageStyling::setPopup(*sort);
    for (const auto& item : sort->menu()->items()) {
        // Styling must change the look and not the words, so the styled text is compared with the
        // plain title.
        ASSERT_TRUE(item->attributedTitle);
        EXPECT_EQ(item->attributedTitle->string(), item->title);
    }
}

}  // namespace
}  // namespace sweepora
