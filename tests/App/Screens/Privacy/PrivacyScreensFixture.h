#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Privacy/PrivacyOverViewViewController.h"
#include "App/Screens/Privacy/PrivacyScenes.h"
#include "App/Screens/Privacy/PrivateDetailViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitMainWindowController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora::test {

// The privacy feature's window opened from the toolkit home page, with a Chromium and a Firefox
// profile of fixture traces in the redirected home; alerts answered by script, and the workspace's
// reveal and open recorded instead of done.
class PrivacyScreensFixture : public ShellFixture {
protected:
    PrivacyScreensFixture() {
        platform::QtBackend::install();
        PrivacyScenes::registerAll();
        platform::ModalHost::shared().reset();
        platform::Workspace::setRevealer([this](const std::string& path, platform::Workspace::Shown done) {
            shown.push_back("reveal " + path);
            done(true);
        });
        platform::Workspace::setOpener([this](const std::string& url) { return shown.push_back("open " + url), true; });
        downloaded = ui.root() + "/report.pdf";
        privacytest::fillChromium(privacytest::makeChromiumProfile(), downloaded);
        privacytest::fillFirefox(privacytest::makeFirefoxProfile(), "/nowhere");
    }
    ~PrivacyScreensFixture() override {
        platform::ModalHost::shared().reset();
        platform::QtBackend::uninstall();
    }

    // Opens the privacy window and takes its two pages.
    void openPrivacy() {
        showMainWindow();
        selectModule(2);
        clickFeature(10);
        window = std::dynamic_pointer_cast<ToolKitMainWindowController>(toolKitHome()->toolKitInitWindow.at(10));
        ASSERT_TRUE(window);
        tabs = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(
            window->window()->contentViewController()->children().at(1));
        ASSERT_TRUE(tabs);
        drainMain();
        scanPage = std::dynamic_pointer_cast<PrivacyOverViewViewController>(tabs->children().at(12));
        detailPage = std::dynamic_pointer_cast<PrivateDetailViewController>(tabs->children().at(13));
        ASSERT_TRUE(scanPage && detailPage);
    }

    // Scans through the page's button and waits for the finished look.
    void scan() {
        scanPage->scanBtn.lock()->performClick();
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
            [&] { return scanPage->flow().look() == ScanFlow::Look::finished; }, std::chrono::seconds(20)));
        platform::QtBackend::processEvents();
    }

    // Views the results: the detail page is shown.
    void view() {
        scanPage->scanBtn.lock()->performClick();
        drainMain();
        platform::QtBackend::processEvents();
    }

    std::vector<CategoryInfo>& categories() { return window->featureInfo()->categoryInfo; }

    std::string downloaded;
    std::vector<std::string> shown;
    std::shared_ptr<ToolKitMainWindowController> window;
    std::shared_ptr<ToolKitBottomViewTabViewController> tabs;
    std::shared_ptr<PrivacyOverViewViewController> scanPage;
    std::shared_ptr<PrivateDetailViewController> detailPage;
};

}  // namespace sweepora::test
