/*
 * Sets up the toolkit page in a tab container on the Qt backend and gives tests the steps of a
 * feature's run: open it, scan, view the result, clean. Requests to open or reveal something go to
 * the list shown, alert texts go to asked, and the member answer picks the button that replies to
 * a dialog. The waiting steps all go through pumpUntil, which keeps the main queue, Qt and the
 * animations moving. The hooks are process-wide and point at the fixture, so the destructor has to
 * take them out again.
 */
#include "tests/App/Alternate/Uninstaller/ToolkitScreensFixture.h"

#include <filesystem>
#include <fstream>

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Alternate/Uninstaller/AlternateUninstallerScenes.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerDetailViewController.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

namespace fs = std::filesystem;

ToolkitScreensFixture::ToolkitScreensFixture() {
    platform::QtBackend::install();
    platform::ModalHost::shared().reset();
    AlternateUninstallerScenes::registerAll();
    // Reports success at once, so the caller goes on as if the file had been shown.
    platform::Workspace::setRevealer([this](const std::string& path, platform::Workspace::Shown done) {
        shown.push_back("reveal " + path);
        done(true);
    });
    // The comma expression records the address and then yields true, the sign that it was opened.
    platform::Workspace::setOpener([this](const std::string& url) { return shown.push_back("open " + url), true; });
    // Reads answer at each request, so a test can set it just before a click: 0 replies with the
    // first button, 1 with the second. A request without an alert is not recorded but still gets a
    // reply.
    platform::ModalHost::shared().setHandler([this](const platform::ModalHost::Request& request) {
        if (request.alert) asked.push_back(request.alert->messageText);
        platform::ModalHost::Answer reply;
        reply.response = platform::alertFirstButtonReturn + answer;
        return std::optional(reply);
    });
    toolkit = std::make_shared<VelmoraToolKitMainViewController>();
    tabs = shownContainer({nullptr, nullptr, toolkit});
    tabs->transtionViewController(0, 2, platform::transitionNone);
    drainMain();
    fs::create_directories(ALTERNATE_SHOTS_DIR);
}

// The order matters. The hooks capture this and go first, then the window closes, and the queue is
// drained while the backend is still installed, so work posted by the closing can finish.
ToolkitScreensFixture::~ToolkitScreensFixture() {
    platform::ModalHost::shared().reset();
    platform::Workspace::setRevealer(nullptr);
    platform::Workspace::setOpener(nullptr);
    if (window) window->close();
    window.reset();
    drainMain();
    platform::QtBackend::uninstall();
}

// Null if the click opened no screen of this type. A position outside the page's buttons throws
// from at().
std::shared_ptr<VelmoraUninstallerOverViewController> ToolkitScreensFixture::openFeature(int position) {
    platform::EventSimulator::click(*toolkit->btnDict.at(static_cast<std::size_t>(position)));
    drainMain();
    return std::dynamic_pointer_cast<VelmoraUninstallerOverViewController>(shownChild());
}

bool ToolkitScreensFixture::scan(VelmoraUninstallerOverViewController& page) {
    platform::EventSimulator::click(*page.scanBtn.lock());
    // The ring fades out on a timer after the end: a test ending while it still runs would leave
    // the timer posting to a main queue that is going away.
    return pumpUntil([&] {
        // The ring is looked up on every pass because the page is held to no lifetime for it here;
        // if it is gone, the condition stays false and the wait runs to its limit.
        const auto ring = page.rotationView.lock();
        return page.flow().look() == ScanFlow::Look::finished && ring && ring->alphaValue() <= 0;
    });
}

std::shared_ptr<VelmoraUninstallerDetailViewController> ToolkitScreensFixture::view(VelmoraUninstallerOverViewController& page) {
    platform::EventSimulator::click(*page.viewBtn.lock());
    std::shared_ptr<VelmoraUninstallerDetailViewController> result;
    pumpUntil([&] {
        result = std::dynamic_pointer_cast<VelmoraUninstallerDetailViewController>(shownChild());
        // The screen can be selected before its category list exists, so both are awaited. The
        // wait's own result is dropped: after a timeout the pointer may be null or the screen may
        // still lack its list, which callers must check.
        return result && result->categoryTableDD != nullptr;
    });
    return result;
}

std::shared_ptr<platform::ViewController> ToolkitScreensFixture::shownChild() const {
    const int row = tabs->selectedTabViewItemIndex();
    // A negative index means that no tab is selected.
    return row >= 0 ? tabs->children().at(static_cast<std::size_t>(row)) : nullptr;
}

// Each pass handles Qt's events and advances the animations before asking done, so the condition
// sees their effect. The wait gives up after 20 seconds, and the result tells whether the
// condition was met.
bool ToolkitScreensFixture::pumpUntil(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            platform::QtBackend::processEvents();
            platform::AnimationClock::update();
            return done();
        },
        std::chrono::seconds(20));
}

bool ToolkitScreensFixture::cleanAndWait(VelmoraUninstallerDetailViewController& result) {
    platform::EventSimulator::click(*result.cleanBtn.lock());
    // Waits for the session to be idle, which also holds if the click started no clean; tests
    // therefore check the outcome separately.
    return pumpUntil([&] { return !result.session().isBusy(); });
}

// Creates the missing parent folders and replaces a file already there. A size of 3 writes "xxx"
// and 0 leaves an empty file. The stream is a temporary, so the file is closed before the path is
// returned.
std::string ToolkitScreensFixture::put(const std::string& path, std::size_t bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
}

void ToolkitScreensFixture::shoot(const std::string& name, const std::function<void()>& restyle) {
    shootEachLook(ALTERNATE_SHOTS_DIR, name, restyle);
}

}  // namespace sweepora::test
