/*
 * Sets up a window around the real clean page for the clean screens' tests, and drives it as a
 * person would. A test clicks a feature open, which also points that feature's scan at folders
 * below the fixture home, fills those folders with files, starts the scan and pumps the main queue
 * until the result it expects is there. Work queued on the main queue takes effect only when it is
 * run, so the helpers drain the queue after a click.
 */
#include "tests/App/Alternate/Clean/CleanScreensFixture.h"

#include <filesystem>
#include <fstream>

#include "App/Alternate/Clean/AlternateCleanScenes.h"
#include "App/Alternate/Clean/VelmoraCleanMainViewController.h"
#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Clean/VelmoraScanScreen.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

namespace {

// Adds nothing to its base, so a test recognises it by casting the shown child to
// VelmoraCleanSuperViewController.
class ResultStandIn : public VelmoraCleanSuperViewController {};

}  // namespace

CleanScreensFixture::CleanScreensFixture() : home_(ui.root() + "/fixture-home") {
    platform::QtBackend::install();
    platform::ModalHost::shared().reset();
    AlternateCleanScenes::registerAll();
    container = std::make_shared<VelmoraMainTabViewController>();
    cleanPage = std::make_shared<VelmoraCleanMainViewController>();
    for (const char* identifier : {"Status", "ToolKit"}) {
        auto page = std::make_shared<platform::ViewController>();
        page->identifier = identifier;
        container->addChildTab(page);
        // Puts the clean page between the two plain pages, at index 1, which is the tab selected
        // below. Feature screens come after these three, so opening three features makes six
        // children.
        if (std::string(identifier) == "Status") container->addChildTab(cleanPage);
    }
    window = platform::Window::make({0, 0, 910, 624});
    window->setContentViewController(container);
    window->setContentSize({910, 624});
    window->makeKeyAndOrderFront();
    container->setSelectedTabViewItemIndex(1);
    drainMain();
    std::filesystem::create_directories(ALTERNATE_CLEAN_SHOTS_DIR);
}

// The window is closed and the queue drained while the backend is still installed, so leftover
// work does not run without it.
CleanScreensFixture::~CleanScreensFixture() {
    platform::ModalHost::shared().reset();
    if (window) window->close();
    window.reset();
    drainMain();
    platform::QtBackend::uninstall();
}

std::shared_ptr<VelmoraScanScreen> CleanScreensFixture::openFeature(int tag) {
    // A negative tag becomes a huge unsigned number here, so it is turned away as well.
    if (static_cast<std::size_t>(tag) >= cleanPage->btnDict.size()) return nullptr;
    cleanPage->btnDict[static_cast<std::size_t>(tag)]->performClick();
    drainMain();
    auto screen = std::dynamic_pointer_cast<VelmoraScanScreen>(shownChild());
    if (!screen || !screen->featureInfo()) return screen;
    // A reference, so the new roots land in the feature the screen will scan. They must be in
    // place before the scan starts.
    auto& feature = *screen->featureInfo();
    for (std::size_t i = 0; i < feature.categoryURL.size(); ++i) {
        auto& roots = feature.categoryURL[i].url;
        // Keeps a single root per category, making one if there was none, so no other folder of
        // the category is walked. Category 2, for example, gets "fixture-home/2/" below the test's
        // root.
        roots.resize(1);
        roots[0].url = platform::URL::fileURLWithPath(rootOf(static_cast<int>(i)) + "/");
        roots[0].type = "Folder";
        std::filesystem::create_directories(rootOf(static_cast<int>(i)));
    }
    return screen;
}

// Has to come before the press that should open the results; until the scene is registered, the
// scan screen stays shown.
void CleanScreensFixture::registerResultStandIn(const std::string& identifier) {
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::clean), identifier,
                                        [] { return std::make_shared<ResultStandIn>(); });
}

std::shared_ptr<platform::ViewController> CleanScreensFixture::shownChild() const {
    const int row = container->selectedTabViewItemIndex();
    // A negative index means no tab is selected; one past the end throws from at().
    return row >= 0 ? container->children().at(static_cast<std::size_t>(row)) : nullptr;
}

std::string CleanScreensFixture::rootOf(int position) const { return home_ + "/" + std::to_string(position); }

// Makes missing parent folders, so a name such as "cache/a.bin" works, and replaces a file already
// there. The content is all 'x', so two files of the same size are exact copies of each other.
void CleanScreensFixture::write(int position, const std::string& name, std::size_t bytes) const {
    const std::string path = rootOf(position) + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

bool CleanScreensFixture::pumpUntil(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            // Events and the animation step come before the question, so done() sees the state
            // they leave behind.
            platform::QtBackend::processEvents();
            platform::AnimationClock::update();
            return done();
        },
        // Generous: a loaded machine slows the work waited for (an archive's listing, a scan), and a
        // wait that holds ends at once.
        std::chrono::seconds(60));
}

// Lays the shown scan screen out again for each look, which can change what it displays: a
// finished junk scan's View button loses its total, so a test checks that title before the shot.
void CleanScreensFixture::shoot(const std::string& name, bool settle) {
    for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
             {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
        window->setAppearance(appearance);
        UIInfo::setColorModel(look);
        // The screen shown again, in the look.
        if (const auto screen = std::dynamic_pointer_cast<VelmoraScanScreen>(shownChild())) screen->setView();
        cleanPage->setBtnView();
        if (settle) {
            platform::QtBackend::processEvents();
            drainMain();
        }
        const std::string path = std::string(ALTERNATE_CLEAN_SHOTS_DIR) + "/" + name + "-" + look + ".png";
        // An EXPECT, so a failed light picture does not keep the dark one from being tried.
        EXPECT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
    }
    // Back to the light look, so the rest of the test does not go on in the dark one.
    window->setAppearance(platform::Appearance::aqua());
    UIInfo::setColorModel("Light");
}

}  // namespace sweepora::test
