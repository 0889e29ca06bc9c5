/*
 * Opens screens in the tab container, goes back from them and moves between rows directly,
 * checking which child is on show afterwards. A row number ties the parts together: the registry
 * maps a name to a row, the container's children hold the controller at that row, and the selected
 * index says which row is shown. The three modules take rows 0 to 2, so the first screen added
 * gets row 3. The registry belongs to the class and not to one container, so the counts below need
 * each test to start with just the three module entries.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

using Tabs = VelmoraMainTabViewController;

// Supplies the storyboard names and the one test of visibility that the routing checks share.
class ContainerRoutingTest : public test::AlternateFixture {
protected:
    // Plain scenes are registered under these names, and the router looks them up by its own
    // storyboard names, so the two must match. The first test below compares them.
    static constexpr const char* cleanBoard = "velmoraproCleanModel";
    static constexpr const char* toolKitBoard = "velmoraproToolKitModel";

    // A row counts as shown only when its view sits directly in the container's view and the row
    // is also selected; either alone could be left over from a half-done move. The loaded check
    // comes first because asking a controller for its view would load it. The row must exist,
    // since at() throws otherwise.
    bool shows(Tabs& container, int row) const {
        const auto& child = container.children().at(static_cast<std::size_t>(row));
        return child->isViewLoaded() && child->view()->superview() == container.view() &&
               container.selectedTabViewItemIndex() == row;
    }
};

// Identifiers are matched as plain strings, so their spelling is pinned letter for letter, odd
// forms included. Changing one in a table without changing the scene of that name would leave the
// screen unable to open.
TEST_F(ContainerRoutingTest, TablesSpellEveryIdentifierAndTheRegistryStartsWithTheModules) {
    EXPECT_EQ(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::main), "velmoraMain");
    EXPECT_EQ(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::clean), cleanBoard);
    EXPECT_EQ(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit), toolKitBoard);
    EXPECT_EQ(Tabs::tabDictIndex(), (std::map<std::string, int>{{"Status", 0}, {"Cleaner", 1}, {"ToolKit", 2}}));
    EXPECT_EQ(Tabs::cleanTabDictIndex.size(), 8u);
    EXPECT_EQ(Tabs::cleanDetailTabDictIndex.at(6), "VelmoraCleanLargeAndOldFileDetailViewController");
    EXPECT_EQ(Tabs::toolkitTabDictIndex.at(1), "VelmoraMaintanenceOverViewController");
    EXPECT_EQ(Tabs::toolkitTabDictIndex.at(3), "VelmoraUSBOVerViewController");
    EXPECT_EQ(Tabs::toolkitTabDictIndex.at(6), "VelmoraDecompresssionViewController");
    EXPECT_EQ(Tabs::toolkitDetailTabDictIndex.at(7), "VelmoraWiFiRootViewContoller");
    // These toolkit features have no detail entry, so code that reads the table must test for the
    // key first; at() would throw for them.
    for (int feature : {3, 4, 6}) EXPECT_FALSE(Tabs::toolkitDetailTabDictIndex.contains(feature)) << feature;
}

// Features may share a screen identifier and still need separate children, because each keeps its
// own place in the container. The callback runs on a first opening only, which makes it the place
// to hand a new screen its data.
TEST_F(ContainerRoutingTest, EachFeatureGetsOneChildPerScreenCreatedOnlyOnce) {
    const auto container = shownContainer();
    registerPlainScene(cleanBoard, "VelmoraCleanScanViewController");
    registerPlainScene(toolKitBoard, "VelmoraUninstallerOverViewController");
    int firstOpenings = 0;
    const auto count = [&](const std::shared_ptr<platform::ViewController>&) { ++firstOpenings; };
    // Four clean features share one scan identifier, two toolkit features one first screen.
    const std::vector<std::pair<VelmoraRouter::Storyboard, std::string>> opened{
        {VelmoraRouter::Storyboard::clean, "System Junk"},   {VelmoraRouter::Storyboard::clean, "iPhoto Junk"},
        {VelmoraRouter::Storyboard::clean, "Email Junk"},    {VelmoraRouter::Storyboard::clean, "iTunes Junk"},
        {VelmoraRouter::Storyboard::toolKit, "Uninstaller"}, {VelmoraRouter::Storyboard::toolKit, "Privacy"}};
    std::vector<std::shared_ptr<platform::ViewController>> screens;
    for (const auto& [board, title] : opened) {
        const auto& identifier =
            board == VelmoraRouter::Storyboard::clean ? Tabs::cleanTabDictIndex.at(0) : Tabs::toolkitTabDictIndex.at(0);
        screens.push_back(VelmoraRouter::open(*container, board, identifier, title, count));
        ASSERT_NE(screens.back(), nullptr) << title;
        // The registry key is the title followed directly by the identifier, as in "System
        // JunkVelmoraCleanScanViewController". The identifier alone would give the four clean
        // features one row.
        const int row = Tabs::tabDictIndex().at(title + identifier);
        EXPECT_EQ(container->children().at(static_cast<std::size_t>(row)), screens.back());
        EXPECT_TRUE(shows(*container, row)) << title;
        EXPECT_EQ(container->lastTransitionOptions(), platform::transitionSlideLeft);
    }
    // Three modules and six opened screens make nine children, and the callback ran once for each
    // of the six.
    EXPECT_EQ(container->children().size(), 9u);
    EXPECT_EQ(firstOpenings, 6);
    // A second opening finds the same child again and hands it nothing.
    VelmoraRouter::back(*screens[0], "Cleaner");
    EXPECT_EQ(VelmoraRouter::open(*container, VelmoraRouter::Storyboard::clean, "VelmoraCleanScanViewController",
                                  "System Junk", count),
              screens[0]);
    EXPECT_EQ(container->children().size(), 9u);
    EXPECT_EQ(firstOpenings, 6);
    // System Junk was opened first, so it holds the first row after the modules' 0, 1 and 2.
    EXPECT_TRUE(shows(*container, 3));
}

// A failed opening must leave both the children and the registry at three. A name registered
// without its child would point at row 3, where nothing stands.
TEST_F(ContainerRoutingTest, AScreenWhoseSceneIsMissingOpensNothing) {
    const auto container = shownContainer();
    EXPECT_EQ(
        VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, "VelmoraWiFiOverViewController", "WiFi"),
        nullptr);
    EXPECT_EQ(container->children().size(), 3u);
    EXPECT_EQ(Tabs::tabDictIndex().size(), 3u);
    EXPECT_TRUE(shows(*container, 0));
}

// The way back is found by name in the registry, here "ToolKit" at row 2. The result says whether
// a move took place, and an unknown name leaves the shown row as it was.
TEST_F(ContainerRoutingTest, BackSlidesRightToTheRegisteredTabAndNowhereOutsideTheContainer) {
    const auto container = shownContainer();
    registerPlainScene(toolKitBoard, "VelmoraHiddenOverViewController");
    const auto screen =
        VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, "VelmoraHiddenOverViewController", "Hide");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(VelmoraRouter::back(*screen, "ToolKit"));
    EXPECT_TRUE(shows(*container, 2));
    EXPECT_EQ(container->lastTransitionOptions(), platform::transitionSlideRight);
    EXPECT_FALSE(VelmoraRouter::back(*screen, "No such screen"));
    EXPECT_TRUE(shows(*container, 2));
    // "ToolKit" is a registered name, so the refusal here comes from the controller having no
    // container around it.
    const platform::ViewController loose;
    EXPECT_FALSE(VelmoraRouter::back(loose, "ToolKit"));
}

// Source and target are the same row here, so a slide would move a view out and in at once. The
// slide options are therefore ignored and the view stays in the container.
TEST_F(ContainerRoutingTest, AMoveToTheShownChildOnlySelectsItAndKeepsItsView) {
    const auto container = shownContainer();
    // This move has no animation, so a slide found running later could only come from the loop.
    container->transtionViewController(0, 1, platform::transitionNone);
    ASSERT_TRUE(shows(*container, 1));
    for (unsigned options : {platform::transitionNone, platform::transitionSlideLeft, platform::transitionSlideDown}) {
        container->transtionViewController(1, 1, options);
        EXPECT_TRUE(shows(*container, 1)) << options;
        EXPECT_EQ(platform::ViewSlide::running(*container->view()), nullptr) << options;
    }
}

// With three children the valid rows are 0 to 2, so 3 is just past the end. A bad target changes
// nothing, even when the source is a valid row that is not on show, as in 2 to 99. A bad source
// with a valid target still selects the target.
TEST_F(ContainerRoutingTest, RowsThatNameNoChildNeverCrashAndAnUnknownSourceJustSelects) {
    const auto container = shownContainer();
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 3}, {0, -1}, {2, 99}}) {
        container->transtionViewController(from, to, platform::transitionSlideLeft);
        EXPECT_TRUE(shows(*container, 0)) << from << " -> " << to;
    }
    container->transtionViewController(-1, 2, platform::transitionSlideLeft);
    EXPECT_TRUE(shows(*container, 2));
}

// Records each path it is handed, in order. It is both a controller, so the container can hold it
// as a child, and a receiver, so it can be given a file.
class ViewFilesScreen : public platform::ViewController, public WatchFileReceiver {
public:
    void setConectView(const platform::URL& path) override { shown.push_back(path.path()); }
    std::vector<std::string> shown;
};

TEST_F(ContainerRoutingTest, TheViewFilesScreenIsHandedItsFileOnceTheMoveIsDone) {
    const auto container = shownContainer();
    const auto viewFiles = std::make_shared<ViewFilesScreen>();
    container->addChildTab(viewFiles);
    container->fileManagertranstionViewController(0, 3, platform::transitionSlideLeft);
    EXPECT_TRUE(shows(*container, 3));
    // The path is shared by all receivers and is read at the time of the move, so it has to be set
    // before the screen is entered again.
    WatchFileReceiver::currentPath() = platform::URL::fileURLWithPath("/tmp/report.txt");
    container->fileManagertranstionViewController(3, 2, platform::transitionSlideRight);
    container->fileManagertranstionViewController(2, 3, platform::transitionSlideLeft);
    // Two entries for three moves: each arrival at row 3 hands over the current path, and leaving
    // for row 2 hands over nothing. The first arrival came before a path was set.
    EXPECT_EQ(viewFiles->shown, (std::vector<std::string>{"", "/tmp/report.txt"}));
}

}  // namespace
}  // namespace sweepora
