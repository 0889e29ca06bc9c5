#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"
#include "App/Alternate/Hide/VelmoraHiddenOverViewController.h"
#include "App/Alternate/Hide/VelmoraHideScenes.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeWindowController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int hideButton = 5;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AlternateHide : public test::AlternateFixture {
protected:
    void SetUp() override {
        platform::QtBackend::install();
        VelmoraHideScenes::registerAll();
        HideService::setKeyCost({1, 8192});
        platform::ModalHost::shared().reset();
        toolkit = std::make_shared<VelmoraToolKitMainViewController>();
        tabs = shownContainer({nullptr, nullptr, toolkit});
        tabs->transtionViewController(0, 2, platform::transitionNone);
    }
    void TearDown() override {
        if (const auto shown = VelmoraHideSetPasscodeWindowController::windowController()) shown->window()->close();
        VelmoraHideSetPasscodeWindowController::windowController().reset();
        HideService::clearPassword();
        platform::ModalHost::shared().reset();
        platform::QtBackend::uninstall();
    }

    std::shared_ptr<VelmoraHiddenOverViewController> openOverview() {
        platform::EventSimulator::click(*toolkit->btnDict.at(hideButton));
        return std::dynamic_pointer_cast<VelmoraHiddenOverViewController>(tabs->selectedViewController());
    }
    std::shared_ptr<VelmoraHideSetPasscodeViewController> passcodeScreen() {
        const auto shown = VelmoraHideSetPasscodeWindowController::windowController();
        return shown ? std::dynamic_pointer_cast<VelmoraHideSetPasscodeViewController>(
                           shown->window()->contentViewController())
                     : nullptr;
    }
    // Types `passcode` into the shown state's masked fields and confirms.
    void confirm(const std::string& passcode) {
        const auto screen = passcodeScreen();
        screen->viewWillAppear();
        for (const auto& field : {screen->fisrtEnterSercurePasscodeLabel, screen->firstReenterSercurePasscodeLabel,
                                  screen->defaultSecureTextField})
            field->setStringValue(passcode);
        screen->confirmAction();
    }
    std::shared_ptr<VelmoraHiddenHideViewController> shownList() {
        return std::dynamic_pointer_cast<VelmoraHiddenHideViewController>(tabs->selectedViewController());
    }
    std::string userFile(const std::string& name, const std::string& content) {
        const auto path = platform::Locations::home() + "/Documents/" + name;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static const std::vector<std::string>& alerts() { return platform::ModalHost::shared().questions(); }

    std::shared_ptr<VelmoraToolKitMainViewController> toolkit;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
};

TEST_F(AlternateHide, TheOverviewShowsTheFeatureAndGoesBack) {
    const auto overview = openOverview();
    ASSERT_NE(overview, nullptr);
    const auto& feature = toolkit->modelInfo.at(2)->featureInfo.at(hideButton);
    EXPECT_EQ(overview->titleTextField->stringValue(), AlternateStyling::displayText(feature.title));
    EXPECT_EQ(overview->hideBtn->attributedTitle().string(), AlternateStyling::displayText("Hide"));
    EXPECT_EQ(overview->encryBtn->attributedTitle().string(), AlternateStyling::displayText("Encrypt"));
    const auto english = overview->hideBtn->attributedTitle().string();
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_NE(overview->hideBtn->attributedTitle().string(), english) << "a language change lays the page out again";
    EXPECT_EQ(overview->hideBtn->attributedTitle().string(), AlternateStyling::displayText("Hide"));
    EXPECT_EQ(overview->backTitle->stringValue(), AlternateStyling::displayText("Back"));
    SwitchLanguageService::changeLanguage("en");
    overview->backAction();
    EXPECT_EQ(tabs->selectedViewController(), toolkit);
    EXPECT_EQ(openOverview(), overview) << "opened once";
}

TEST_F(AlternateHide, OnePasscodeWindowOpensTheChosenListAndFilesAreHiddenShownAndReset) {
    const auto overview = openOverview();
    overview->hideAction();
    const auto window = VelmoraHideSetPasscodeWindowController::windowController();
    ASSERT_NE(window, nullptr);
    EXPECT_DOUBLE_EQ(window->window()->alphaValue, 0.98);
    overview->encryptAction();
    EXPECT_EQ(VelmoraHideSetPasscodeWindowController::windowController(), window) << "one window";
    EXPECT_EQ(HidePasscodeForm::kind, 1);
    EXPECT_EQ(passcodeScreen()->controller.lock(), overview);

    confirm("new passcode");
    EXPECT_TRUE(alerts().empty());
    const auto list = shownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentKind, HideKind::Encrypt);
    EXPECT_EQ(list->windowDelegate(), overview->windowDelegate());
    EXPECT_FALSE(window->window()->isVisible());
    EXPECT_TRUE(HideService::hadHidePlist());

    const auto encrypted = userFile("notes.txt", "notes");
    list->processURL({platform::URL::fileURLWithPath(encrypted)});
    list->hideAction();
    ASSERT_EQ(list->currentEntries().size(), 1u);
    EXPECT_NE(bytesOf(encrypted), "notes") << "encrypted where it lies";

    list->backHomeAction();
    EXPECT_EQ(tabs->selectedViewController(), overview);
    overview->hideAction();
    EXPECT_EQ(HidePasscodeForm::kind, 0);
    confirm("wrong");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back(), "Enter Password Error");
    EXPECT_EQ(tabs->selectedViewController(), overview);
    confirm("new passcode");
    ASSERT_EQ(shownList(), list) << "the tab is found again";
    EXPECT_EQ(list->currentKind, HideKind::Hide);
    EXPECT_TRUE(list->currentEntries().empty()) << "the Hide list is the other kind's";

    const auto hidden = userFile("photo.jpg", "pixels");
    list->processURL({platform::URL::fileURLWithPath(hidden)});
    list->hideAction();
    EXPECT_FALSE(fs::exists(hidden));
    ASSERT_EQ(list->currentEntries().size(), 1u);
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_NE(row, nullptr);
    row->watchPathBtn->setState(platform::stateOff);
    row->watchPathAction(*row->watchPathBtn);
    EXPECT_EQ(bytesOf(hidden), "pixels") << "shown";
    row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    row->watchPathBtn->setState(platform::stateOn);
    row->watchPathAction(*row->watchPathBtn);
    EXPECT_FALSE(fs::exists(hidden)) << "hidden again";

    list->currentEntries()[0]->state = 1;
    list->cleanAction();
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(bytesOf(hidden), "pixels");
    EXPECT_TRUE(list->currentEntries().empty());

    // Leaving the hider lets go of the passcode: the list opens again only through the window.
    list->backHomeAction();
    overview->backAction();
    EXPECT_FALSE(HideService::hasPassword());
}

}  // namespace
}  // namespace sweepora
