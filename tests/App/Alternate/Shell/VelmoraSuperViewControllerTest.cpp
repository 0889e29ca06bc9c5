/*
 * Shows a page, sends language changes through the shared SwitchLanguageService and counts the
 * callbacks, so that the subscription is seen to start with appearing and to end with
 * disappearing.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Model/Modules.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/View.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

class CountingPage : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    void SwitchLanguage() override { ++switches; }
    int switches = 0;
};

using VelmoraSuperViewControllerTest = test::AlternateFixture;

TEST_F(VelmoraSuperViewControllerTest, APageHearsEachLanguageChangeOnceWhileShownAndNoneWhileHidden) {
    const auto page = std::make_shared<CountingPage>();
    EXPECT_EQ(page->modelInfo, Modules::modelInfo());
    page->viewWillAppear();
    // Appearing twice in a row must leave one subscription. With two, the three changes below
    // would count 6 instead of 3.
    page->viewWillAppear();
    EXPECT_EQ(page->view()->autoresizingMask, 27u);
    for (const char* language : {"ja", "fr", "en"}) SwitchLanguageService::changeLanguage(language);
    EXPECT_EQ(page->switches, 3);
    page->viewDidDisappear();
    // Sent after the page is hidden, so the count has to stay at 3.
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(page->switches, 3);
    // A page that does not adopt the protocol hears the change and does nothing.
    const auto bar = std::make_shared<VelmoraSuperViewController>();
    bar->viewWillAppear();
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(bar->languageObserverCount(), 1u);
}

}  // namespace
}  // namespace sweepora
