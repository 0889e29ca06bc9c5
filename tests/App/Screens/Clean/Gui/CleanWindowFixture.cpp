/*
 * Sets up the windows, folders and screenshots that the clean GUI tests share. The constructor
 * installs the Qt backend and the recording revealer, openFeature then opens a window and points
 * its categories at fixture folders, and the page getters find their controllers through that
 * `window`. Until a feature is open, `window` and `link_` are empty, and the getters for single
 * pages cannot be used. pumpUntil moves events, animations and the main queue forward together,
 * while shootNow takes pictures without moving the queue.
 */
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Screens/Clean/Window/CleanScreens.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

CleanWindowFixture::CleanWindowFixture() : home_(ui.root() + "/fixture-home") {
    platform::QtBackend::install();
    CleanScreens::registerAll();
    // The recorder captures this fixture, so the destructor has to take it out again. It answers
    // with true at once, so the caller sees a successful reveal.
    platform::Workspace::setRevealer([this](const std::string& path, platform::Workspace::Shown done) {
        revealed.push_back(path);
        done(true);
    });
    // The modal host is shared by the whole process; resetting it here and in the destructor keeps
    // an unused answer from reaching another test's dialog.
    platform::ModalHost::shared().reset();
    std::filesystem::create_directories(CLEAN_SHOTS_DIR);
}

CleanWindowFixture::~CleanWindowFixture() {
    // The window is closed while the backend is still installed; uninstalling comes after it.
    if (window) window->close();
    platform::ModalHost::shared().reset();
    platform::QtBackend::uninstall();
    platform::Workspace::setRevealer(nullptr);
}

std::shared_ptr<platform::Window> CleanWindowFixture::openFeature(int tag) {
    showMainWindow();
    selectModule(1);
    clickFeature(tag);
    drainMain();
    const auto& windows = cleanHome()->cleanInitWindow;
    const auto found = windows.find(tag);
    // No window is registered under the tag, so the caller gets null, and `window` and `link_`
    // keep their former values.
    if (found == windows.end()) return nullptr;
    link_ = found->second;
    auto& feature = link_->featureInfo();
    for (std::size_t i = 0; i < feature->categoryURL.size(); ++i) {
        auto& roots = feature->categoryURL[i].url;
        // Resizing to one entry drops further roots and also gives a category without roots one to
        // fill. No shipped folder stays in the list, so scans and cleans started afterwards work
        // on fixture files.
        roots.resize(1);
        // Category 2, for example, gets "<home_>/2/", the folder that write(2, ...) fills.
        roots[0].url = platform::URL::fileURLWithPath(rootOf(static_cast<int>(i)) + "/");
        roots[0].type = "Folder";
        // Created even if the test writes nothing there, so that each root exists and is merely
        // empty.
        std::filesystem::create_directories(rootOf(static_cast<int>(i)));
    }
    // Every category ticked, whatever the shipped table starts with.
    for (auto& category : feature->categoryInfo) category.state = 1;
    window = link_->windowController()->window();
    // Qt's events and the main queue are separate, so both are run before the test sees the
    // window.
    platform::QtBackend::processEvents();
    drainMain();
    return window;
}

// Returns nothing because ASSERT needs a void function; after a failure `window` is unchanged. It
// does not set `link_`, so link() says nothing about a toolkit window.
void CleanWindowFixture::openToolKitFeature(int tag) {
    showMainWindow();
    selectModule(2);
    clickFeature(tag);
    drainMain();
    const auto& windows = toolKitHome()->toolKitInitWindow;
    const auto found = windows.find(tag);
    ASSERT_NE(found, windows.end());
    window = found->second->windowController()->window();
    platform::QtBackend::processEvents();
    drainMain();
}

std::shared_ptr<ToolKitBottomViewTabViewController> CleanWindowFixture::toolKitPages() const {
    const auto content = window ? window->contentViewController() : nullptr;
    return content && content->children().size() > 1
               ? std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(content->children()[1])
               : nullptr;
}

// The content's first child is the top bar and the second the page tabs. No window, no content,
// fewer than two children or another type of controller all give null.
std::shared_ptr<CleanBottomTabViewController> CleanWindowFixture::pages() const {
    const auto content = window ? window->contentViewController() : nullptr;
    return content && content->children().size() > 1
               ? std::dynamic_pointer_cast<CleanBottomTabViewController>(content->children()[1])
               : nullptr;
}

// Needs an open clean window, since pages() is used unchecked; null means that tab 0 holds another
// kind of page.
std::shared_ptr<ScanViewController> CleanWindowFixture::scanPage() const {
    return std::dynamic_pointer_cast<ScanViewController>(pages()->child(0));
}

// Single-total features scan on tab 4 instead of tab 0, but show their results on tab 1 as well.
std::shared_ptr<ConcisionScanViewController> CleanWindowFixture::totalPage() const {
    return std::dynamic_pointer_cast<ConcisionScanViewController>(pages()->child(4));
}

std::shared_ptr<SystemJunkDetailViewController> CleanWindowFixture::resultPage() const {
    return std::dynamic_pointer_cast<SystemJunkDetailViewController>(pages()->child(1));
}

std::string CleanWindowFixture::topBarState() const {
    const auto root = window->contentViewController();
    const auto bar = root->children().front()->view();
    // The height is taken from the view that holds the tabs, since that is what grows when the bar
    // goes.
    const auto tabs = pages()->view()->superview();
    const double height = root->view()->bounds().height();
    // Both the bar's visibility and the exact height must fit. In a content 600 high, folded needs
    // a hidden bar and tabs of 600; a hidden bar over tabs that are still shorter is "torn".
    if (bar->isHiddenOrHasHiddenAncestor() && tabs->frame().height() == height) return "folded";
    if (!bar->isHiddenOrHasHiddenAncestor() && tabs->frame().height() == height - CleanRootViewController::topBarHeight)
        return "shown";
    return "torn";
}

void CleanWindowFixture::checkTopBarAndLogo(int resultTab, const std::function<void()>& viewAgain) {
    const auto result = std::dynamic_pointer_cast<SystemJunkDetailViewController>(pages()->child(resultTab));
    ASSERT_NE(result, nullptr);
    // Evaluated on each pass of the wait: the fold and the search field must hold at the same
    // moment, and a search field that does not exist counts as not yet.
    const auto folded = [&] {
        const auto search = result->searchField.lock();
        return topBarState() == "folded" && search && !search->isHidden();
    };
    EXPECT_TRUE(pumpUntil(folded)) << topBarState() << ", the search field comes once the bar is away";
    EXPECT_EQ(result->view()->frame().height(), window->contentView()->bounds().height());
    const auto logo = result->logoImageView.lock();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->image(), nullptr);
    EXPECT_EQ(logo->image()->name(), "logo");
    EXPECT_FALSE(logo->isHiddenOrHasHiddenAncestor());

    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() != resultTab; }));
    // Checked once without further pumping: by the time the tab has changed, the bar must be fully
    // back.
    EXPECT_EQ(topBarState(), "shown");
    viewAgain();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == resultTab; }));
    // The second round shows that folding works again after a Back, not only on the first visit.
    EXPECT_TRUE(pumpUntil(folded)) << topBarState();
}

std::string CleanWindowFixture::rootOf(int position) const { return home_ + "/" + std::to_string(position); }

std::string CleanWindowFixture::write(int position, const std::string& name, std::size_t bytes) const {
    const std::string path = rootOf(position) + "/" + name;
    // Uses the file's parent, so a name with folders in it, such as "a/b.txt", works too.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so all the bytes are written
    // before the path is returned. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
}

bool CleanWindowFixture::pumpUntil(const std::function<bool()>& done) {
    // Events and the animation clock advance inside the predicate, so `done` is asked after both
    // on every pass. It runs many times and should only look at state.
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            platform::QtBackend::processEvents();
            platform::AnimationClock::update();
            return done();
        },
        std::chrono::seconds(30));  // a loaded machine unpacks and scans slowly
}

void CleanWindowFixture::shootNow(const std::string& name) {
    // Takes the main window from its controller and not through showMainWindow, and runs neither
    // events nor the queue, so a scan or clean in flight stays where it is.
    const auto controller = RootMainWindowController::rootMainWindowController;
    const auto main = controller ? controller->window() : nullptr;
    for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
             {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
        if (main) main->setAppearance(appearance);
        window->setAppearance(appearance);
        const std::string path = std::string(CLEAN_SHOTS_DIR) + "/" + name + "-" + look + ".png";
        // EXPECT lets a failed Light picture be followed by the Dark one and by the return to the
        // light look below.
        EXPECT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
    }
    if (main) main->setAppearance(platform::Appearance::aqua());
    window->setAppearance(platform::Appearance::aqua());
}

void CleanWindowFixture::shoot(const std::string& name) {
    for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
             {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
        // showMainWindow is called in each round, so the feature window is brought to the front
        // again after it. Draining then lets the new appearance settle before the picture, but
        // also moves any running work on.
        if (const auto main = showMainWindow()) main->setAppearance(appearance);
        window->setAppearance(appearance);
        window->makeKeyAndOrderFront();
        platform::QtBackend::processEvents();
        drainMain();
        const std::string path = std::string(CLEAN_SHOTS_DIR) + "/" + name + "-" + look + ".png";
        EXPECT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
    }
    // Leaves both windows in the light look, so that later steps do not depend on whether a
    // picture was taken.
    if (const auto main = showMainWindow()) main->setAppearance(platform::Appearance::aqua());
    window->setAppearance(platform::Appearance::aqua());
    window->makeKeyAndOrderFront();
    platform::QtBackend::processEvents();
    drainMain();
}

}  // namespace sweepora::test
