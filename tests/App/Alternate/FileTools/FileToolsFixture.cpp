/*
 * Puts a toolkit page into a tab container for each test and takes both down again, with helpers
 * that click, wait and take pictures. The fixture shares process-wide state with the code under
 * test: the Qt backend, the modal host, the watch history, the colour model and the language. The
 * constructor therefore clears leftovers before it builds the page, and the destructor closes the
 * windows before it uninstalls the backend.
 */
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"

#include <fstream>

#include "App/Alternate/FileTools/FileToolsScenes.h"
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

// `dir` is built from the base fixture's `ui`, which exists by then. The two empty slots put the
// toolkit page at index 2, the index the transition selects.
FileToolsFixture::FileToolsFixture() : dir(std::filesystem::path(ui.root()) / "items") {
    platform::QtBackend::install();
    platform::ModalHost::shared().reset();
    FileToolsScenes::registerAll();
    VelmoraFileManagerWatchFileViewController::historyURL().clear();
    toolkit = std::make_shared<VelmoraToolKitMainViewController>();
    tabs = shownContainer({nullptr, nullptr, toolkit});
    tabs->transtionViewController(0, 2, platform::transitionNone);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(FILETOOLS_SHOTS_DIR);
}

FileToolsFixture::~FileToolsFixture() {
    platform::ModalHost::shared().reset();
    // The archive windows close with the views they show.
    for (const auto& open : platform::Application::shared().windows())
        if (open != window) open->close();
    // The fixture's own window goes last. The drain then runs what the closing queued while the
    // backend is still installed.
    if (window) window->close();
    window.reset();
    drainMain();
    platform::QtBackend::uninstall();
}

// `at` throws for a position without a button. The drain lets the click's queued work finish, and
// a click that leads nowhere returns the screen that was already selected.
std::shared_ptr<platform::ViewController> FileToolsFixture::openFeature(int position) {
    toolkit->btnDict.at(static_cast<std::size_t>(position))->performClick();
    drainMain();
    return shown();
}

std::shared_ptr<platform::ViewController> FileToolsFixture::shown() const { return tabs->selectedViewController(); }

// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. An existing file of that name is overwritten.
std::string FileToolsFixture::write(const std::string& name, const std::string& text) const {
    const auto path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

std::vector<platform::URL> FileToolsFixture::urls(const std::vector<std::string>& paths) {
    std::vector<platform::URL> made;
    for (const auto& path : paths) made.push_back(platform::URL::fileURLWithPath(path));
    return made;
}

// Qt's events are handled before each check, so `done` sees what they changed.
bool FileToolsFixture::pumpUntil(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            platform::QtBackend::processEvents();
            return done();
        },
        // Generous: a loaded machine slows the work waited for (an archive's listing, a scan), and a
        // wait that holds ends at once.
        std::chrono::seconds(60));
}

// The list grows with each alert. To see whether one was added, keep its size, not the reference.
const std::vector<std::string>& FileToolsFixture::alerts() { return platform::ModalHost::shared().questions(); }

void FileToolsFixture::shoot(const std::string& name) { shoot(name, *window, shown()); }

void FileToolsFixture::shoot(const std::string& name, platform::Window& shot,
                             const std::shared_ptr<platform::ViewController>& screen) {
    struct Look {
        std::string name, model, language;
        platform::Appearance appearance;
    };
    for (const auto& look : {Look{"Light", "Light", "en", platform::Appearance::aqua()},
                             Look{"Dark", "Dark", "en", platform::Appearance::darkAqua()},
                             Look{"Japanese", "Light", "ja", platform::Appearance::aqua()}}) {
        shot.setAppearance(look.appearance);
        UIInfo::setColorModel(look.model);
        SwitchLanguageService::changeLanguage(look.language);
        // Appearance, colours and language are set before this call, because the screen picks them
        // up as it appears.
        if (screen) screen->viewWillAppear();
        platform::QtBackend::processEvents();
        drainMain();
        const std::string path = std::string(FILETOOLS_SHOTS_DIR) + "/" + name + "-" + look.name + ".png";
        // An expectation, not an assertion: after a failed picture the other looks are still taken
        // and the settings below still put back.
        EXPECT_TRUE(platform::renderWindowToPNG(shot, path)) << path;
    }
    // Colour model and language outlive this call, and tests go on to compare English texts after
    // a shot.
    shot.setAppearance(platform::Appearance::aqua());
    UIInfo::setColorModel("Light");
    SwitchLanguageService::changeLanguage("en");
    if (screen) screen->viewWillAppear();
}

}  // namespace sweepora::test
