/*
 * Sets up and tears down the shared state that the alternate skin's tests run in, and gives them a
 * window to work on. Process-wide state is reset before and after each test, so that one test does
 * not see what another left. A test gets either a bare container from shownContainer or the whole
 * window from showMainWindow; both store it in `window`, which the page accessors, shootEachLook
 * and the destructor use. The accessors return null while there is no window.
 */
#include "tests/App/Alternate/Support/AlternateFixture.h"

#include <chrono>

#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"
#include "App/Alternate/Shell/VelmoraHomeViewController.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraMainViewController.h"
#include "App/Alternate/Shell/VelmoraRootMainWindowController.h"
#include "App/Alternate/Shell/VelmoraShellScenes.h"
#include "App/Service/Scan/Service.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

AlternateFixture::AlternateFixture() {
    ui.useShippedResources();
    resetProcessState();
}

AlternateFixture::~AlternateFixture() {
    // The order matters: the window closes first, the pool's work then ends, and blocks which that
    // work queued for the main thread run before the shared state they may use is reset.
    if (window) window->close();
    window.reset();
    // What the screens left on the pool (an icon read for a row) ends before the next test, or the
    // process's exit, tears down what it reads with.
    EXPECT_TRUE(platform::DispatchQueue::finishWork(std::chrono::seconds(60))) << "work outlasted the test";
    drainMain();
    resetProcessState();
}

void AlternateFixture::resetProcessState() {
    platform::Storyboard::reset();
    platform::Application::shared().reset();
    platform::Appearance::setSystem(platform::Appearance::aqua());
    VelmoraMainTabViewController::resetTabDictIndex();
    WatchFileReceiver::currentPath().reset();
    ExternalWindows::alternateMainWindowController().reset();
    UIInfo::reset();
    SwitchLanguageService::reset();
    Service::ScanStatus::reset();
}

ScanLauncher AlternateFixture::holdingLauncher(std::optional<ScanReports>& held) {
    // Captures `held` by reference, so the optional must outlive the launcher. A second launch
    // replaces the reports of the first.
    return [&held](const FeatureInfo&, const std::string&, ScanReports reports, platform::DispatchQueue) {
        held = std::move(reports);
        return true;
    };
}

void AlternateFixture::drainMain() {
    // A block may queue further blocks, so this drains until a pass runs none. A block that kept
    // queuing itself would keep it from returning.
    while (platform::DispatchQueue::drainMain() > 0) {}
}

void AlternateFixture::shootEachLook(const std::string& folder, const std::string& name,
                                     const std::function<void()>& restyle) {
    const auto render = [&](const std::string& suffix) {
        // Restyling comes first, then pending Qt events and main-thread blocks, so the picture
        // includes what the restyle set off.
        restyle();
        platform::QtBackend::processEvents();
        drainMain();
        const std::string path = folder + "/" + name + "-" + suffix + ".png";
        EXPECT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
    };
    for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
             {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
        // The window's appearance and the theme's colour model are set together so that they agree
        // in the picture.
        window->setAppearance(appearance);
        UIInfo::setColorModel(look);
        render(look);
    }
    // Back to Light before the language changes, so the "ja" picture is comparable with the Light
    // one.
    window->setAppearance(platform::Appearance::aqua());
    UIInfo::setColorModel("Light");
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    render("ja");
    SwitchLanguageService::changeLanguage("en");
    drainMain();
    restyle();
}

std::shared_ptr<VelmoraMainTabViewController> AlternateFixture::shownContainer(
    const std::vector<std::shared_ptr<platform::ViewController>>& pages) {
    auto container = std::make_shared<VelmoraMainTabViewController>();
    const char* keys[] = {"Status", "Cleaner", "ToolKit"};
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing or null entry gets a plain page named by its place: with one page given, tabs
        // 1 and 2 become Cleaner and ToolKit. Entries past the third are ignored.
        auto page = i < pages.size() ? pages[i] : nullptr;
        if (!page) {
            page = std::make_shared<platform::ViewController>();
            page->identifier = keys[i];
        }
        container->addChildTab(page);
    }
    window = platform::Window::make({{0, 0}, VelmoraLayout::containerSize});
    window->setContentViewController(container);
    window->makeKeyAndOrderFront();
    return container;
}

std::shared_ptr<platform::Window> AlternateFixture::showMainWindow() {
    VelmoraShellScenes::registerAll();
    // A reference to the shared slot, so the assignment below stores the new controller there and
    // the next call finds it.
    auto& shown = VelmoraRootMainWindowController::rootMainWindowController();
    if (!shown)
        shown = SceneLoader::instantiateAs<platform::WindowController>("velmoraMain", "RootMainWindowController");
    if (!shown) return nullptr;
    shown->showWindow();
    window = shown->window();
    return window;
}

std::shared_ptr<VelmoraBottomTabViewController> AlternateFixture::pages() {
    const auto root = window ? window->contentViewController() : nullptr;
    // Child 0 is the top bar and child 1 the pages. In a container from shownContainer child 1 is
    // a module page, and the cast then gives null.
    if (!root || root->children().size() < 2) return nullptr;
    return std::dynamic_pointer_cast<VelmoraBottomTabViewController>(root->children()[1]);
}

std::shared_ptr<VelmoraHomeViewController> AlternateFixture::homePage() {
    const auto frame = pages();
    // Inside the pages, child 0 is the home page and child 1 the main page; at() throws if there
    // is no such child.
    return frame ? std::dynamic_pointer_cast<VelmoraHomeViewController>(frame->children().at(0)) : nullptr;
}

std::shared_ptr<VelmoraMainViewController> AlternateFixture::mainPage() {
    const auto frame = pages();
    return frame ? std::dynamic_pointer_cast<VelmoraMainViewController>(frame->children().at(1)) : nullptr;
}

std::shared_ptr<VelmoraMainTabViewController> AlternateFixture::container() {
    const auto main = mainPage();
    return main ? std::dynamic_pointer_cast<VelmoraMainTabViewController>(main->children().at(0)) : nullptr;
}

void AlternateFixture::registerPlainScene(const std::string& storyboard, const std::string& identifier) {
    // The identifier is captured by value because the factory is stored and runs after this call
    // has returned.
    platform::Storyboard::registerScene(storyboard, identifier, [identifier] {
        auto screen = std::make_shared<platform::ViewController>();
        screen->identifier = identifier;
        return screen;
    });
}

}  // namespace sweepora::test
