/*
 * Opens the duplicate and similar settings windows by identifier, drives them with simulated
 * clicks, keys and menu choices, and checks what reaches the static values in DuplicateService and
 * SimilarService. The window loaded last is kept in the fixture, and the other helpers act on that
 * one, so a test has to show a window before it reopens or pictures it. Events and queued main
 * work are drained after showing, so the checks see a settled page. Because the stored values
 * outlive a test, they are put back at teardown.
 */
#include <gtest/gtest.h>

#include "App/Screens/Clean/Settings/ConfigureViewController.h"
#include "App/Screens/Clean/Settings/ConfigureWindowController.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

// The two settings windows as the application menu shows them.
class SettingsWindowsTest : public test::CleanWindowFixture {
protected:
    // Both settings are static and would carry over into later tests. The window is closed only if
    // one was loaded, as a test may fail before that.
    void TearDown() override {
        DuplicateService::limitSize = 512;
        SimilarService::threshold = SimilarService::defaultThreshold;
        if (controllers) controllers->window()->close();
    }
    // Stores the controller before calling reshow, which works on the stored one. Gives null when
    // nothing loads under the identifier or when the page is not a Content, so callers assert on
    // the result.
    template <typename Content>
    std::shared_ptr<Content> show(const std::string& identifier) {
        const auto controller = SceneLoader::instantiateAs<platform::WindowController>("Main", identifier);
        if (!controller) return nullptr;
        controllers = controller;
        reshow();
        return std::dynamic_pointer_cast<Content>(controller->window()->contentViewController());
    }
    // Brings the same window back without loading it again, which lets a test compare what a page
    // holds across closing and opening.
    void reshow() {
        controllers->window()->center();
        controllers->window()->makeKeyAndOrderFront();
        platform::QtBackend::processEvents();
        drainMain();
    }
    void shootSettings(const std::string& name) {
        for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                 {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
            // The look is applied and the pending work drained before rendering, so the picture
            // has the new colours.
            controllers->window()->setAppearance(appearance);
            platform::QtBackend::processEvents();
            drainMain();
            EXPECT_TRUE(platform::renderWindowToPNG(*controllers->window(),
                                                    std::string(CLEAN_SHOTS_DIR) + "/" + name + "-" + look + ".png"));
        }
        // Leaves the window light, whichever look was pictured last.
        controllers->window()->setAppearance(platform::Appearance::aqua());
    }
    std::shared_ptr<platform::WindowController> controllers;
};

TEST_F(SettingsWindowsTest, SizeLimitIsStoredOnlyWhenItIsAWholeNumberThatFits) {
    const auto page = show<DuplicateConfigureViewController>("DuplicateConfigureWindowController");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(DuplicateConfigureWindowController::windowController(), controllers);
    EXPECT_EQ(controllers->window()->title(), "Duplicate Configure");
    const auto entry = page->bottomEnterValueTextField.lock();
    EXPECT_EQ(entry->stringValue(), "512");
    shootSettings("DuplicateSettings");

    // Refused: the alert says why, nothing is stored, the window stays.
    for (const std::string text : {"12kb", "1 2", "", "9007199254740992"}) {
        // The answer is set up before the click, because the click is what raises the alert.
        platform::ModalHost::shared().pressButton(0);
        entry->setStringValue(text);
        platform::EventSimulator::click(*page->bottomOKBtn.lock());
        EXPECT_EQ(DuplicateService::limitSize, 512) << text;
        EXPECT_TRUE(controllers->window()->isVisible()) << text;
    }
    const auto& asked = platform::ModalHost::shared().questions();
    // One question for each of the four refused texts. The last text is all digits and still
    // refused, so the value has an upper bound too.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.back(), "Fail");

    // Spaces around the number and a leading plus are accepted, whereas the space inside "1 2" was
    // refused above.
    entry->setStringValue(" +1024 ");
    platform::EventSimulator::click(*page->bottomOKBtn.lock());
    EXPECT_EQ(DuplicateService::limitSize, 1024);
    EXPECT_FALSE(controllers->window()->isVisible());

    // Typed but not confirmed: the next showing has the stored value again.
    reshow();
    EXPECT_EQ(entry->stringValue(), "1024");
    entry->setStringValue("2048");
    controllers->window()->close();
    reshow();
    EXPECT_EQ(entry->stringValue(), "1024");
    // A language change re-prepares the page; it listens once however often it was shown.
    entry->setStringValue("77");
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(entry->stringValue(), "1024");
    // The page has been shown three times by now, once by show and twice by reshow, yet holds one
    // observer.
    EXPECT_EQ(page->languageObserverCount(), 1u);
    shootSettings("DuplicateSettings-ja");
    // The language is shared by the whole process, so English is restored for the tests that
    // follow.
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

TEST_F(SettingsWindowsTest, ChoosingAThresholdStoresItAndMovesTheCheckMark) {
    const auto page = show<SimilarConfigureViewController>("SimilarConfigureWindowController");
    ASSERT_NE(page, nullptr);
    const auto pop = page->sortPopBtn.lock();
    ASSERT_EQ(pop->selectedItem()->title, std::to_string(SimilarService::defaultThreshold));  // the finder's value
    shootSettings("SimilarSettings");
    // Collects every checked title, so comparing with a single entry also proves that the earlier
    // check mark was cleared.
    auto onItems = [&] {
        std::vector<std::string> on;
        for (std::size_t i = 0; i < pop->numberOfItems(); ++i)
            if (pop->item(i)->state == platform::stateOn) on.push_back(pop->item(i)->title);
        return on;
    };
    // Items count from zero: index 3 carries the title "4" and stores 4, and index 7 stores 8.
    pop->chooseItem(3);
    EXPECT_EQ(SimilarService::threshold, 4);
    EXPECT_EQ(onItems(), std::vector<std::string>{"4"});
    pop->chooseItem(7);
    EXPECT_EQ(SimilarService::threshold, 8);
    EXPECT_EQ(onItems(), std::vector<std::string>{"8"});
    controllers->window()->close();
    reshow();
    EXPECT_EQ(pop->selectedItem()->title, "8");
    EXPECT_EQ(SimilarService::threshold, 8);
}

// Escape closes either settings window, also while its entry field is being edited; it opens again.
TEST_F(SettingsWindowsTest, EscapeClosesTheWindow) {
    for (const std::string identifier : {"DuplicateConfigureWindowController", "SimilarConfigureWindowController"}) {
        // Asks for the common base type, so one loop serves both pages.
        ASSERT_NE(show<ConfigureViewController>(identifier), nullptr) << identifier;
        platform::EventSimulator::key(*controllers->window(), "\x1b");
        EXPECT_FALSE(controllers->window()->isVisible()) << identifier;
        reshow();
        EXPECT_TRUE(controllers->window()->isVisible()) << identifier;
    }
    const auto page = show<DuplicateConfigureViewController>("DuplicateConfigureWindowController");
    // The click puts the entry field into editing, so Escape is pressed while the field has the
    // keyboard.
    platform::EventSimulator::click(*page->bottomEnterValueTextField.lock());
    platform::EventSimulator::key(*controllers->window(), "\x1b");
    EXPECT_FALSE(controllers->window()->isVisible());
}

}  // namespace
}  // namespace sweepora
