/*
 * Puts the shredder page in a window on the Qt backend and works it through its own controls:
 * dropping files, pressing Crush and reading the status text. The fixture installs the backend,
 * hosts the page and calls viewWillAppear itself before a test starts. Dialogs go to the shared
 * modal host, where a test picks the button first and then makes the click that raises the
 * question. Along the way the page is rendered to PNG files in a light and a dark look.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Screens/FileManager/FileManagerOverViewViewController.h"
#include "App/Screens/FileManager/FileManagerShredViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Shell/Support/ShellFixture.h"
#include "tests/App/UI/Support/HeldIcon.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::Contains;

class ShredderPage : public test::ShellFixture {
protected:
    // The page object exists before this body runs, but its view is first asked for here, after
    // the backend is in place. The window takes its size from that view's frame, so the view has
    // to come before the window.
    ShredderPage() {
        platform::QtBackend::install();
        platform::ModalHost::shared().reset();
        window_ = platform::Window::make({{100, 100}, page_->view()->frame().size});
        window_->setContentViewController(page_);
        window_->orderFront();
        page_->viewWillAppear();
        platform::QtBackend::processEvents();
    }
    ~ShredderPage() override {
        platform::ModalHost::shared().reset();
        platform::QtBackend::uninstall();
    }
    std::string userFile(const std::string& name) {
        const auto path = platform::Locations::home() + "/Documents/" + name;
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before the path is handed to a test.
        std::ofstream(path) << "private";
        return path;
    }
    // Writes one picture for each look: shoot("Empty") gives Shredder-Empty-Light.png and
    // Shredder-Empty-Dark.png. The window's appearance and the colour model in UIInfo are separate
    // settings and must change together. The page then appears again and pending events are
    // processed before rendering, so that the picture shows the new look. The dark look comes last
    // and stays set on return.
    void shoot(const std::string& name) {
        fs::create_directories(FILEMANAGER_SHOTS_DIR);
        for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                 {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
            window_->setAppearance(appearance);
            UIInfo::setColorModel(UIInfo::colorModelFor(appearance));
            page_->viewWillAppear();
            platform::QtBackend::processEvents();
            const auto path = std::string(FILEMANAGER_SHOTS_DIR) + "/Shredder-" + name + "-" + look + ".png";
            EXPECT_TRUE(platform::renderWindowToPNG(*window_, path)) << path;
        }
    }
    // This is a reference to the host's own list, which collects plain alerts as well as
    // confirmations. Tests on it use Contains because earlier entries may still be there.
    static const std::vector<std::string>& asked() { return platform::ModalHost::shared().questions(); }

    std::shared_ptr<FileManagerShredViewController> page_ = std::make_shared<FileManagerShredViewController>();
    std::shared_ptr<platform::Window> window_;
};

// The shredder window's drop area and the landing page's picture.
TEST_F(ShredderPage, ADroppedItemShowsItsIconAsItComes) {
    const auto landing = std::make_shared<FileManagerOverViewViewController>();
    // Called only for its effect: the cases below copy the logoImageView pointer when they are
    // built, so the landing page's view has to be loaded by then. The fixture has already loaded
    // the shredder page's view.
    landing->view();
    struct Case {
        std::function<void(const std::vector<platform::URL>&)> drop;
        std::shared_ptr<platform::ImageView> shown;
        std::string fallback;
    };
    for (const auto& [drop, shown, fallback] :
         {Case{[&](const auto& urls) { page_->processURL(urls); }, page_->dropImageView, "File"},
          Case{[&](const auto& urls) { landing->processURL(urls); }, landing->logoImageView, "File"}}) {
        SCOPED_TRACE(fallback);
        // Each case gets its own held icon, released at the end of the pass, so the second page
        // does not start with the first one's state.
        testsupport::HeldIcon held;
        testsupport::expectIconsAsTheyCome(
            held, [&](const std::string& path) { drop({platform::URL::fileURLWithPath(path)}); },
            [&] { return shown; }, fallback, userFile("plain.txt"));
    }
}

TEST_F(ShredderPage, CrushAsksFirstAndComesBackWhenTheHelperCannotBeReached) {
    shoot("Empty");
    // Nothing has been dropped yet, so Crush ends in a message instead of a confirmation.
    page_->shredBtn->performClick();
    EXPECT_THAT(asked(), Contains(SwitchLanguageService::getLocalString(ShredderController::nothingChosenText)));

    // Dragged onto its drop area, as from a file manager.
    const auto file = userFile("Tax return 2025.pdf");
    platform::DraggingInfo drag;
    drag.draggingPasteboard->setFileNames({file});
    EXPECT_TRUE(platform::EventSimulator::dragOnto(*page_->destinationView, drag, true));
    // The label shows the file name alone, not the full path that was dropped.
    EXPECT_EQ(page_->dropDescTextField->stringValue(), "Tax return 2025.pdf");
    // The chosen item's own icon once it is found.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return page_->dropImageView->image() && page_->dropImageView->image()->kind() == platform::Image::Kind::bitmap; },
        std::chrono::seconds(60)));
    platform::ModalHost::shared().pressButton(1);  // Cancel
    // The question is asked but cancelled, so no job starts: Crush stays enabled and the status
    // line stays hidden.
    page_->shredBtn->performClick();
    EXPECT_THAT(asked(), Contains(SwitchLanguageService::getLocalString(ShredderController::confirmQuestion)));
    EXPECT_TRUE(page_->shredBtn->isEnabled());
    EXPECT_TRUE(page_->shredStatusTextField->isHidden());

    // No broker in this world: the job fails, the file stays and Crush comes back.
    platform::ModalHost::shared().pressButton(0);  // Confirm
    page_->shredBtn->performClick();
    // The outcome arrives through the main queue, so it has to be pumped here. The wait gives up
    // after 20 seconds, and the check that follows then reports the button as still disabled.
    platform::DispatchQueue::pumpMainUntil([&] { return page_->shredBtn->isEnabled(); }, std::chrono::seconds(20));
    EXPECT_TRUE(page_->shredBtn->isEnabled());
    EXPECT_EQ(page_->shredStatusTextField->stringValue(),
              SwitchLanguageService::getLocalString(ShredderController::failedText));
    EXPECT_TRUE(fs::exists(file));
    shoot("Failed");

    SwitchLanguageService::changeLanguage("ja");
    shoot("Failed-ja");
    EXPECT_EQ(page_->titleTextField->stringValue(), "ファイルシュレッダー");
    // The language is set for the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which do not end the test, so a failed one does not skip this
    // line.
    SwitchLanguageService::changeLanguage("en");
}

}  // namespace
}  // namespace sweepora
