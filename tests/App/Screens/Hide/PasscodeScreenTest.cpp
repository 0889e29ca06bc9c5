/*
 * Drives the passcode screen in its two forms: a new passcode typed twice while there is no
 * encrypted list (status 0), and a single field that has to open an existing list (status 1). A
 * test brings HideService into the wanted state first, then opens the screen, fills the fields,
 * confirms, and reads the alerts and the static passcode state. Other tests cover the window's
 * look, a vault whose lock cannot be taken, and the wiping of the passcode when the window closes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

class PasscodeScreen : public test::HideScreensFixture {
protected:
    // Builds a window controller of its own from the storyboard instead of using the shared one.
    // Whether an encrypted list exists decides the form, so a test has to create the list before
    // calling this.
    std::shared_ptr<HideSetPasscodeViewController> open() {
        auto controller = platform::Storyboard("proToolKitModel").instantiateAs<HideSetPasscodeWindowController>(
            "HideSetPasscodeWindowController");
        EXPECT_TRUE(controller);
        controller->showWindow();
        platform::QtBackend::processEvents();
        auto screen = std::dynamic_pointer_cast<HideSetPasscodeViewController>(controller->window()->contentViewController());
        screen->viewWillAppear();
        return screen;
    }
    // Confirms and waits for the answer, which the engine gives off the main thread.
    static void confirm(HideSetPasscodeViewController& screen) {
        screen.confirmAction();
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !screen.confirming(); }, std::chrono::seconds(30)));
    }
};

TEST_F(PasscodeScreen, ANewPasscodeIsTypedTwiceAndMakesTheEncryptedList) {
    const auto screen = open();
    EXPECT_EQ(HideSetPasscodeViewController::status, 0);
    EXPECT_FALSE(screen->firstEnterPasscodeCustomView->isHidden());
    EXPECT_TRUE(screen->defaultView->isHidden());

    // With one of the two fields empty the screen asks for a passcode; it does not report a
    // mismatch.
    screen->firstReenterSercurePasscodeLabel->setStringValue("only the second");
    confirm(*screen);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back(), "Please Enter Password");

    // The trailing space counts: "secret " and "secret" are a mismatch, so the input is compared
    // without trimming. A mismatch must leave neither a list nor a passcode behind.
    screen->fisrtEnterSercurePasscodeLabel->setStringValue("secret ");
    screen->firstReenterSercurePasscodeLabel->setStringValue("secret");
    confirm(*screen);
    EXPECT_EQ(alerts().back(), "Enter Password Error");
    EXPECT_FALSE(HideService::hadHidePlist());
    EXPECT_FALSE(HideService::hasPassword());
    EXPECT_EQ(screen->fisrtEnterSercurePasscodeLabel->stringValue(), "") << "what was typed is not kept";

    // Each eye shows its own input's text in the clear twin, which is then the one read; the other
    // input stays as it was.
    screen->fisrtEnterSercurePasscodeLabel->setStringValue("secret ");
    screen->firstEnterShowOrHideAction();
    // The flag reads the opposite way round from its name: it is false once the first input is
    // shown in the clear.
    EXPECT_FALSE(screen->showPassword);
    EXPECT_EQ(screen->firstEnterPasscodeLabel->stringValue(), "secret ");
    EXPECT_TRUE(screen->firstReenterPasscodeLabel->isHidden()) << "the confirmation stays masked";
    EXPECT_FALSE(screen->firstReenterSercurePasscodeLabel->isHidden());
    // Typed while still masked and revealed afterwards, so the eye has to carry the text, with its
    // space, over to the clear twin.
    screen->firstReenterSercurePasscodeLabel->setStringValue("secret ");
    screen->firstReenterShowOrHideAction();
    EXPECT_FALSE(screen->firstReenterPasscodeLabel->isHidden());
    EXPECT_EQ(screen->firstReenterPasscodeLabel->stringValue(), "secret ");
    EXPECT_FALSE(screen->firstEnterPasscodeLabel->isHidden()) << "the first input stays shown";
    // Both clear twins are now the fields being read, and they hold the same text including the
    // space.
    confirm(*screen);
    // The two alerts are those of the empty field and the mismatch above.
    EXPECT_EQ(alerts().size(), 2u) << "no further alert";
    EXPECT_TRUE(HideService::hadHidePlist());
    EXPECT_TRUE(HideService::checkPassword().ok);
    // Clear and masked twins are all checked, because text left in a hidden one would keep the
    // passcode in memory and bring it back at the next press of the eye.
    for (const auto& field : {screen->firstEnterPasscodeLabel, screen->fisrtEnterSercurePasscodeLabel,
                              screen->firstReenterPasscodeLabel, screen->firstReenterSercurePasscodeLabel})
        EXPECT_EQ(field->stringValue(), "") << "the fields are emptied once the key is made";
    screen->firstEnterShowOrHideAction();
}

TEST_F(PasscodeScreen, TheWindowTitleAndThemeFollowItsLook) {
    const auto screen = open();
    const auto window = screen->view()->window();
    EXPECT_EQ(window->title(), "Hide Passcode");
    EXPECT_DOUBLE_EQ(window->alphaValue, 0.98);
    // Dark and then light: the expected value changes between the two checks, so a colour model
    // left over from earlier cannot satisfy both.
    window->setAppearance(platform::Appearance::darkAqua());
    EXPECT_EQ(UIInfo::colorModel(), "Dark");
    window->setAppearance(platform::Appearance::aqua());
    EXPECT_EQ(UIInfo::colorModel(), "Light");
}

TEST_F(PasscodeScreen, TheExistingListOpensOnlyWithItsPasscode) {
    // Creating the list needs the passcode. It is wiped again afterwards, so the screen starts
    // with a list on disk and no passcode in memory.
    HideService::setPassword("right");
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideService::clearPassword();
    const auto screen = open();
    EXPECT_EQ(HideSetPasscodeViewController::status, 1);
    EXPECT_FALSE(screen->defaultView->isHidden());

    screen->defaultSecureTextField->setStringValue("wrong");
    confirm(*screen);
    // The wrong passcode is tried against the list at once. It brings an alert, an emptied field
    // and no stored passcode, and the screen stays usable for the second try.
    EXPECT_EQ(alerts().back(), "Enter Password Error");
    EXPECT_FALSE(HideService::hasPassword()) << "a rejected passcode is not kept";

    EXPECT_EQ(screen->defaultSecureTextField->stringValue(), "");
    screen->defaultSecureTextField->setStringValue("right");
    confirm(*screen);
    // Still the one alert from the wrong try; the right passcode adds none.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(screen->defaultSecureTextField->stringValue(), "");
    EXPECT_TRUE(HideService::hasPassword());
    EXPECT_TRUE(HideService::checkPassword().ok);
}

// A vault that cannot be locked (a folder where its lock file belongs) says why on the screen, never
// that the passcode is wrong.
TEST_F(PasscodeScreen, AVaultThatCannotBeLockedSaysWhyRatherThanAWrongPasscode) {
    // The list is made with the same passcode that is typed below, so the failure can only come
    // from the lock.
    HideService::setPassword("right");
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideService::clearPassword();
    const std::filesystem::path vault = HideService::vaultFolder();
    // The lock file stands beside the vault folder, named after it with a leading dot: a folder
    // "Vault" would have ".Vault.lock".
    const auto lockFile = vault.parent_path() / ("." + vault.filename().string() + ".lock");
    // Creating the list may have left a real lock file, and a directory cannot be created over a
    // file. Removing a path that does not exist is no error.
    std::filesystem::remove(lockFile);
    std::filesystem::create_directory(lockFile);
    const auto screen = open();
    screen->defaultSecureTextField->setStringValue("right");
    confirm(*screen);
    ASSERT_EQ(alerts().size(), 1u);
    // The title is the general "Fail" and not "Enter Password Error", which would send the user
    // looking for another passcode. The reason stands in the alert's detail text.
    EXPECT_EQ(alerts().back(), "Fail");
    EXPECT_EQ(platform::ModalHost::shared().details().back(),
              "Something that is not a lock file of yours stands where the vault's lock file belongs, beside the "
              "vault folder (a link, a folder or another account's file), so the vault was not opened and nothing "
              "was done. Remove it and try again.");
}

TEST_F(PasscodeScreen, TheOverviewOpensTheWindowForItsKindAndClosingTheHideWindowWipesThePasscode) {
    auto overview = std::make_shared<HiddenOverViewViewController>();
    auto window = windowFor(overview);
    overview->viewDidAppear();
    overview->encryptBtn->performClick();
    // The kind is static and set by the button that was pressed, 1 for encrypt and 0 for hide, so
    // a second press changes it for the window already open.
    EXPECT_EQ(HideSetPasscodeViewController::kind, 1);
    const auto passcodeWindow = HideSetPasscodeWindowController::windowController();
    ASSERT_TRUE(passcodeWindow);
    auto screen = std::dynamic_pointer_cast<HideSetPasscodeViewController>(passcodeWindow->window()->contentViewController());
    ASSERT_TRUE(screen);
    // The screen refers back to the overview that opened it through a weak pointer, so the
    // passcode window does not keep the page alive.
    EXPECT_EQ(screen->controller.lock(), overview);
    overview->hideBtn->performClick();
    EXPECT_EQ(HideSetPasscodeViewController::kind, 0);
    EXPECT_EQ(HideSetPasscodeWindowController::windowController(), passcodeWindow) << "one passcode window per process";

    HideService::setPassword("typed");
    // This window holds nothing but the overview, so closing it is enough to wipe the passcode,
    // even one that was set without the passcode screen.
    window->close();
    EXPECT_FALSE(HideService::hasPassword());
}

}  // namespace
}  // namespace sweepora

// LeakSanitizer looks this function up by its plain name, hence the C linkage and the place
// outside the namespace. Leaks with libfontconfig in their stack are left out of its report;
// others still count. A program may define it only once, so a second definition in another test
// source would fail to link.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
