/*
 * Drives the uninstaller's windows as a user would, over real files under the test's own
 * locations, and checks the lists, the labels and then the disk. The usual path is tab 9 (scan), a
 * first click to scan, a second on the same button to view, then tab 10 (result), where ticks feed
 * the shared feature model and Clean deletes what they cover. Work goes on after a click, so the
 * tests pump the event loop until a state is reached before they check it. The Trash windows and
 * the item titles are tested apart from that path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"
#include "App/Screens/Uninstaller/UninstallerEjectViewController.h"
#include "App/Screens/Uninstaller/UninstallerLists.h"
#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"
#include "App/Screens/Uninstaller/UninstallerWindowController.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Screens/Uninstaller/UninstallerScreensFixture.h"
#include "tests/App/Shell/Support/TopBarFoldSteps.h"
#include "tests/Support/IconBundle.h"
#include "tests/Support/OutlineRows.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using Look = ScanFlow::Look;
using platform::Locations;

// Short ways to read the pages. The list helpers look at what is shown at the moment of the call,
// so a row or title must be fetched again after a search, a scan or a clean.
class UninstallerScreens : public test::UninstallerScreensFixture {
protected:
    // Pages hold their views weakly, so the page must still be alive when this is called: the
    // locked pointer is used without a check.
    static std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }
    static std::shared_ptr<DetailCategoryCellView> applicationRow(platform::TableView& table, int row) {
        return std::dynamic_pointer_cast<DetailCategoryCellView>(table.viewAt(0, row, true));
    }
    // Reads the filtered list, which is what the table shows, and not the full set behind it.
    // After a search it holds the matches alone.
    static std::vector<std::string> titles(const DetailCategoryDD& list) {
        std::vector<std::string> out;
        for (const auto& category : list.filterCategories) out.push_back(category.title);
        return out;
    }
    static std::string inHome(const std::string& relative) { return Locations::home() + "/" + relative; }
    // The result page after a scan of the uninstaller and its View; null when a step did not come.
    std::shared_ptr<UninstallerDetailViewController> scannedAndViewed() {
        // Stops at the first step that fails and returns null, so the caller needs just one
        // assertion. The files to be found must be on disk before this is called, since the scan
        // runs inside it.
        if (!openUninstaller()) return nullptr;
        const auto page = scanPage();
        if (!page || !pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 9; })) return nullptr;
        platform::EventSimulator::click(*page->scanBtn.lock());
        if (!pumpUntil([&] { return page->flow().look() == Look::finished; })) return nullptr;
        // The button that started the scan leads to the result once the look is finished. Clicking
        // it before that would not be the View step, hence the wait above.
        platform::EventSimulator::click(*page->scanBtn.lock());  // View
        if (!pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 10; })) return nullptr;
        const auto result = resultPage();
        // The tab is selected before the list is built, so the page is handed out only when its
        // list exists. Callers can then use categoryTableDD without a check.
        return result && pumpUntil([&] { return result->categoryTableDD != nullptr; }) ? result : nullptr;
    }
};

// From the ToolKit page to a finished clean: scan, View, the applications with their leftovers,
// a tick, the search, Clean, and the application and its leftovers gone from the disk.
TEST_F(UninstallerScreens, ScanViewTickCleanAndBack) {
    // The file name carries a version and an architecture, while its leftovers are plainly "Notes"
    // and "notes". Both must still be tied to it, whatever their case.
    const auto notes = write(inHome("Applications/Notes-2.1.0-x86_64.AppImage"), 3000);
    write(Locations::systemPath("/opt/Editor.AppImage"), 2000);
    const auto viewer = write(inHome("Downloads/Viewer.AppImage"), 1000);
    const auto settings = write(Locations::preferences() + "/Notes/settings.json", 500);
    const auto cache = write(Locations::caches() + "/notes/blob", 700);
    // "notesapp" begins like "notes" but belongs to nothing here. It must be neither counted by
    // the scan nor taken by the clean.
    const auto unrelated = write(Locations::preferences() + "/notesapp/keep", 10);

    ASSERT_NE(openUninstaller(), nullptr);
    const auto page = scanPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 9; }));
    EXPECT_EQ(page->flow().look(), Look::ready);
    EXPECT_EQ(text(page->titleLabel), "Uninstaller");
    shoot("Uninstaller-ScanPage");

    platform::EventSimulator::click(*page->scanBtn.lock());
    // Checked with no pumping in between: the look must turn to running within the click itself.
    // Only the end of the scan is waited for.
    EXPECT_EQ(page->flow().look(), Look::running);
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == Look::finished; }));
    EXPECT_EQ(text(page->scanPercent), "Complete");
    // 7200 bytes: three applications and the two leftovers of Notes. The 10 bytes of the unrelated
    // folder would make it 7210.
    EXPECT_EQ(page->totalSize, 3000 + 2000 + 1000 + 500 + 700);
    shoot("Uninstaller-ScanDone");

    platform::EventSimulator::click(*page->scanBtn.lock());  // View
    ASSERT_TRUE(pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 10; }));
    const auto result = resultPage();
    ASSERT_TRUE(pumpUntil([&] { return result->categoryTableDD != nullptr; }));
    // The window's top bar folds away while the result shows, the search field coming once the fold
    // is done; step by step on the test's clock, it takes half a second and comes back at once.
    const auto bar = window->contentViewController()->children()[0]->view();
    ASSERT_TRUE(pumpUntil([&] { return bar->isHidden() && !result->searchField.lock()->isHidden(); }));
    test::expectFoldsTheTopBarOverHalfASecond(*result, result->searchField.lock());
    // An appearance change hides the search field and shows it again.
    result->viewWillAppear();
    // viewWillAppear alone leaves the field hidden. It takes setDrakTopShadowView, and a drain of
    // the main queue, to bring it back, so the two calls are made as a pair here and further down.
    EXPECT_TRUE(result->searchField.lock()->isHidden());
    result->setDrakTopShadowView();
    drainMain();
    EXPECT_FALSE(result->searchField.lock()->isHidden());
    const auto table = result->categoryTableView.lock();
    const auto outline = result->detailOutlineView.lock();
    // The list is in name order and not in the order of writing, which was Notes, Editor, Viewer.
    // Notes is therefore row 1 in what follows.
    EXPECT_EQ(titles(*result->categoryTableDD),
              (std::vector<std::string>{"Editor.AppImage", "Notes-2.1.0-x86_64.AppImage", "Viewer.AppImage"}));

    // The application's row: the application first, then its leftovers in their order.
    table->selectRowIndexes({1}, false);
    // The test makes both calls itself: one marks the row in the table, the other is the list's
    // own handler, after which the outline is expected to hold that application's items.
    result->categoryTableDD->shouldSelectRow(*table, 1);
    // One row for the application and one for each of its two leftover folders. The files inside
    // do not count while the folders are closed.
    ASSERT_EQ(outline->numberOfRows(), 3);
    EXPECT_EQ(static_cast<DetailInfo*>(outline->itemAtRow(0).get())->url.path(), notes);
    // Choosing the current row again keeps it drawn as the current one.
    result->categoryTableDD->shouldSelectRow(*table, 1);
    EXPECT_EQ(applicationRow(*table, 1)->leftSelectView.lock()->layer()->backgroundColor(),
              UIInfo::nsColor("detail_category_select_leftselectview_color"));

    // As a person would: a click on the row's box.
    platform::EventSimulator::click(*applicationRow(*table, 1)->stateBtn.lock());
    drainMain();
    // Ticking the row must reach the model that the toolkit window shares with its pages, not just
    // the box. Index 1 is Notes there too, as no search is on.
    EXPECT_EQ(toolKitLink()->featureInfo()->categoryInfo[1].state, 1);
    // The tick on the application takes its leftovers along: 3000 + 500 + 700 = 4200 bytes, shown
    // as 4 KB.
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection 4 KB");
    shoot("Uninstaller-ResultPage");
    // And in Japanese: the page's own texts follow the language when it is next shown.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection 4 KB");
    result->viewWillAppear();
    result->setDrakTopShadowView();
    drainMain();
    EXPECT_EQ(text(result->cleanSizeTextField), "選択済み 4 KB");
    shoot("Uninstaller-ResultPage-Japanese");
    // The language is set through a static call and not on the page, so it is put back before the
    // English texts below are compared.
    SwitchLanguageService::changeLanguage("en");
    result->viewWillAppear();
    result->setDrakTopShadowView();
    drainMain();

    // The search keeps whole applications by name.
    const auto search = result->searchField.lock();
    // Capitals and only a part of the name: the match ignores case and finds "View" within
    // "Viewer.AppImage".
    search->setStringValue("VIEW");
    result->searchKeyAction();
    EXPECT_EQ(titles(*result->categoryTableDD), std::vector<std::string>{"Viewer.AppImage"});
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_TRUE(result->leftCategoryBtn.lock()->isEnabled());
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableDD->filterCategories.size(), 3u);

    // The answer is given before the click, because the question is asked while the click is being
    // handled. Button 0 lets the clean go ahead.
    platform::ModalHost::shared().pressButton(0);
    result->cleanBtn.lock()->performClick();
    // The clean goes on after the click has returned. The disk and the labels can be judged only
    // once the session is no longer busy.
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_FALSE(fs::exists(settings));
    // The parent is checked, so the whole cache folder must be gone and not merely the blob in it.
    EXPECT_FALSE(fs::exists(fs::path(cache).parent_path()));
    // Viewer was listed but not ticked, and the other folder was not listed at all. Both have to
    // outlive the clean.
    EXPECT_TRUE(fs::exists(viewer));
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned 4 KB");
    EXPECT_EQ(titles(*result->categoryTableDD), (std::vector<std::string>{"Editor.AppImage", "Viewer.AppImage"}));
    // After a removal the entries are numbered anew, so that finder equals the place in the list.
    // Viewer stood third, at index 2, and must now carry 1; a stale number would point past the
    // end of a list of two.
    for (std::size_t i = 0; i < toolKitLink()->featureInfo()->categoryInfo.size(); ++i)
        EXPECT_EQ(toolKitLink()->featureInfo()->categoryInfo[i].finder, static_cast<int64_t>(i));

    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 9; }));
    // Going back does not reset the scan page: it still offers the finished scan, from which View
    // can be chosen again.
    EXPECT_EQ(page->flow().look(), Look::finished);
    EXPECT_FALSE(bar->isHidden()) << "the top bar is back with the scan page";
    // With the bar unfolded, the pages' container gives its height back: it is the window's
    // content height less the top bar.
    EXPECT_EQ(toolKitPages()->view()->superview()->frame().height(),
              window->contentView()->bounds().height() - ToolKitRootViewController::topBarHeight);
}

// A leftover folder opens by its triangle to the files in it, read then, each a row that ends at
// the list's right edge like its folder's. One file ticked: the clean takes that file alone and the
// folder stays with the other. The folder ticked whole then goes whole, with a file it did not list.
TEST_F(UninstallerScreens, ALeftoverFolderOpensToItsFilesAndACleanTakesWhatIsTicked) {
    write(inHome("Applications/Notes.AppImage"), 3000);
    const std::string folder = Locations::preferences() + "/Notes";
    const auto settings = write(folder + "/settings.json", 500);
    // Within this test the name window means this file's path and hides the fixture's member of
    // that name.
    const auto window = write(folder + "/window.json", 300);
    const auto result = scannedAndViewed();
    ASSERT_NE(result, nullptr);
    const auto outline = result->detailOutlineView.lock();
    // Looks the row up at each call. Opening or closing a folder shifts the rows, so a stored item
    // or box could belong to another row.
    const auto path = [&](int row) { return static_cast<DetailInfo*>(outline->itemAtRow(row).get())->url.path(); };
    const auto box = [&](int row) {
        return std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true))->checkBtn.lock();
    };
    // The application is row 0 and its leftover folder row 1. The row numbers below rest on this
    // order.
    ASSERT_EQ(outline->numberOfRows(), 2);
    ASSERT_EQ(path(1), folder);
    EXPECT_EQ(outline->disclosureButton(0), nullptr) << "the application itself does not open";
    ASSERT_NE(outline->disclosureButton(1), nullptr);

    platform::EventSimulator::click(*outline->disclosureButton(1));
    // The folder's files are read after the click, so the rows come later: the 2 already there
    // plus 2 files make 4.
    ASSERT_TRUE(pumpUntil([&] { return outline->numberOfRows() == 4; }));
    EXPECT_EQ(path(2), settings);
    EXPECT_EQ(path(3), window);
    // A child row is indented at its left, yet must end where its folder's row ends. The next
    // check keeps that end inside the visible part of the list.
    EXPECT_EQ(testsupport::rowContentEnd(*outline, 3), testsupport::rowContentEnd(*outline, 1));
    EXPECT_LE(testsupport::rowContentEnd(*outline, 3), outline->visibleRect().maxX());
    shoot("Uninstaller-LeftoverFolderOpened");

    platform::EventSimulator::click(*box(3));
    drainMain();
    // One of two files is ticked, so the folder is neither on nor off but mixed. A clean has to
    // read that as "some of it" and leave the folder standing.
    EXPECT_EQ(box(1)->state(), platform::stateMixed);
    // Just the 300 bytes of window.json: the 500 of its neighbour and the 3000 of the application
    // stay out of the sum.
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection 300 bytes");
    platform::ModalHost::shared().pressButton(0);
    result->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(window));
    EXPECT_TRUE(fs::exists(settings)) << "only the ticked file goes, never its folder";

    // Written after the list was made, so no row stands for it. Deleting the listed files one by
    // one would leave it, and with it the folder.
    const auto unlisted = write(folder + "/later.json", 100);
    ASSERT_EQ(outline->numberOfRows(), 2) << "the list made again, with the folder closed";
    // Row 1 is the folder again, as the check above made sure. Its box now stands for the folder
    // itself, not for a choice among its files.
    platform::EventSimulator::click(*box(1));
    drainMain();
    platform::ModalHost::shared().pressButton(0);
    result->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(folder)) << "a folder ticked whole goes whole";
    EXPECT_FALSE(fs::exists(unlisted));
}

// A re-scan and View again show the selected application's items at once: the one chosen before,
// or the first when the list had been emptied by a clean.
TEST_F(UninstallerScreens, AfterARescanTheSelectedApplicationsItemsShow) {
    const auto notes = write(inHome("Applications/Notes.AppImage"), 3000);
    const auto settings = write(Locations::preferences() + "/Notes/settings.json", 500);
    const auto result = scannedAndViewed();
    ASSERT_NE(result, nullptr);
    const auto table = result->categoryTableView.lock();
    // Collects the paths of the rows now in the outline, top to bottom. An empty outline gives an
    // empty list, which would show that the selected application's items were not loaded.
    const auto shownItems = [&] {
        std::vector<std::string> paths;
        const auto outline = result->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row)
            paths.push_back(static_cast<DetailInfo*>(outline->itemAtRow(row).get())->url.path());
        return paths;
    };
    // Expects the result page in front and leaves it there again. It returns nothing because the
    // ASSERT macros need a void function.
    const auto rescanAndView = [&] {
        result->backAction();
        ASSERT_TRUE(pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 9; }));
        const auto page = scanPage();
        platform::EventSimulator::click(*page->rescanBtn.lock());
        // The look was already finished before this scan. The wait is of use only because the
        // click moves it on at once, as the first scan's click does.
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == Look::finished; }));
        platform::EventSimulator::click(*page->scanBtn.lock());  // View
        ASSERT_TRUE(pumpUntil([&] { return toolKitPages()->selectedTabViewItemIndex() == 10; }));
        drainMain();
    };
    // Ticks and cleans the only application, so that the list is empty and no row can be
    // remembered for the next scan.
    platform::EventSimulator::click(*applicationRow(*table, 0)->stateBtn.lock());
    drainMain();
    platform::ModalHost::shared().pressButton(0);
    result->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    ASSERT_TRUE(result->categoryTableDD->filterCategories.empty());

    const auto editor = write(inHome("Applications/Editor.AppImage"), 2000);
    const auto again = write(inHome("Applications/Notes.AppImage"), 3000);
    // The clean took the leftover folder as well, so it is written once more. write makes the
    // missing folders on the way.
    write(settings, 500);
    rescanAndView();
    // Nothing was chosen in the emptied list, so the first row is taken. That is Editor, which has
    // no leftovers and shows itself alone.
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(shownItems(), std::vector<std::string>{editor});

    // Now a row other than the first is chosen. Row 1 after the next scan can then only come from
    // the choice being kept, not from the fallback to row 0.
    result->categoryTableDD->shouldSelectRow(*table, 1);
    table->selectRowIndexes({1}, false);
    rescanAndView();
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(shownItems(), (std::vector<std::string>{again, fs::path(settings).parent_path().string()}));
    (void)notes;
}

// A bundle's row shows the application's own icon; an AppImage's keeps the feature's picture.
TEST_F(UninstallerScreens, ApplicationRowsShowTheirOwnIcon) {
    testsupport::writeIconBundle(inHome("Applications/Viewer.app"));
    // A named object, so that it stays in place until the test ends. As a bare temporary it would
    // be gone at the end of this line, before the scan.
    const testsupport::NoIconTheme noTheme;
    write(inHome("Applications/Notes.AppImage"), 3000);
    const auto result = scannedAndViewed();
    ASSERT_NE(result, nullptr);
    const auto table = result->categoryTableView.lock();
    const auto rows = titles(*result->categoryTableDD);
    ASSERT_EQ(rows.size(), 2u);
    // The bundle's row is found by its title and not by its place. With exactly two rows the other
    // one is 1 - bundleRow.
    const int bundleRow = rows[0].starts_with("Viewer") ? 0 : 1;
    const auto iconAt = [&](int row) { return applicationRow(*table, row)->imageViews.lock()->image(); };
    // The icon is read off the main thread: the row shows it once it has been found.
    ASSERT_TRUE(pumpUntil([&] { return iconAt(bundleRow) && iconAt(bundleRow)->kind() == platform::Image::Kind::bitmap; }));
    const auto icon = iconAt(bundleRow);
    // Four bytes make one pixel: full red and opaque when read as red, green, blue, alpha. It
    // shows that the bitmap holds the bundle's own picture and not some other one.
    EXPECT_EQ(std::vector<std::uint8_t>(icon->pixels().begin(), icon->pixels().begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    const auto picture = iconAt(1 - bundleRow);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->kind(), platform::Image::Kind::bitmap);
    shoot("Uninstaller-OwnIcons");
}

// Each Trash-leftovers window keeps its own applications and cleans them as the uninstaller.
TEST_F(UninstallerScreens, EveryTrashWindowOwnsItsListAndIsKeptUntilItCloses) {
    const auto trash = Locations::trash() + "/files";
    // Two applications with a leftover each, so that a clean in one window reaching into the
    // other's list would show on the disk.
    const auto notes = write(trash + "/Notes.AppImage", 3000);
    const auto leftover = write(Locations::preferences() + "/Notes/a.conf", 800);
    const auto editor = write(trash + "/Editor.AppImage", 3000);
    const auto editorLeftover = write(Locations::caches() + "/editor/b", 900);
    ASSERT_NE(showMainWindow(), nullptr);

    const auto first = UninstallerWindowController::present(UninstallerService::getAppList({notes}));
    const auto second = UninstallerWindowController::present(UninstallerService::getAppList({editor}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Presenting a second list opens a second window and does not replace the first: both are kept
    // in openWindows.
    EXPECT_EQ(UninstallerWindowController::openWindows().size(), 2u);
    const auto firstPage =
        std::dynamic_pointer_cast<UninstallerEjectViewController>(first->window()->contentViewController());
    const auto secondPage =
        std::dynamic_pointer_cast<UninstallerEjectViewController>(second->window()->contentViewController());
    ASSERT_TRUE(pumpUntil([&] { return firstPage->categoryTableDD && secondPage->categoryTableDD; }));
    EXPECT_EQ(titles(*firstPage->categoryTableDD), std::vector<std::string>{"Notes.AppImage"});
    EXPECT_EQ(titles(*secondPage->categoryTableDD), std::vector<std::string>{"Editor.AppImage"});
    EXPECT_EQ(first->window()->title(), "Uninstall Software");
    EXPECT_EQ(firstPage->hostingWindow()->featureInfo()->finder, 8);
    // These windows are opened straight from a list, with no scan page before them to go back to.
    EXPECT_TRUE(firstPage->backBtn.lock()->isHidden());

    const auto table = firstPage->categoryTableView.lock();
    applicationRow(*table, 0)->stateBtn.lock()->performClick();
    drainMain();
    {
        // The Trash window is the one shot.
        const auto feature = std::exchange(window, first->window());
        shoot("Uninstaller-TrashLeftovers");
        window = feature;
    }
    // The header names no feature, and no application either: its row does.
    EXPECT_EQ(text(firstPage->featureTextField), "");
    EXPECT_EQ(firstPage->detailNameTextField.lock(), nullptr);
    // Cleaned in Japanese: "Cleaned" and the emptied list's "Select All" stand as they are.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    platform::ModalHost::shared().pressButton(0);
    firstPage->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !firstPage->session().isBusy(); }));
    // The result label is compared by its beginning, since this test is about the language and not
    // the size. The text is streamed out so that a failure shows it.
    EXPECT_TRUE(text(firstPage->cleanSizeTextField).starts_with("Cleaned ")) << text(firstPage->cleanSizeTextField);
    EXPECT_EQ(text(firstPage->rightDetailSelectTextField), "Select All");
    {
        const auto feature = std::exchange(window, first->window());
        shoot("Uninstaller-TrashLeftovers-Cleaned-Japanese");
        window = feature;
    }
    SwitchLanguageService::changeLanguage("en");
    drainMain();
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_FALSE(fs::exists(leftover));
    // The second window's application and leftover are untouched, though both windows were open
    // during the clean.
    EXPECT_TRUE(fs::exists(editor));
    EXPECT_TRUE(fs::exists(editorLeftover));
    EXPECT_TRUE(firstPage->categories().empty());
    // With the last application cleaned away there is no current one, and -1 stands for that.
    EXPECT_EQ(firstPage->currentCategoryIndex(), -1);
    EXPECT_EQ(secondPage->categories().size(), 1u);

    first->window()->close();
    // The closed window leaves the list a little later than the call to close, hence the wait.
    // Until then openWindows may still count 2.
    ASSERT_TRUE(pumpUntil([] { return UninstallerWindowController::openWindows().size() == 1; }));
    EXPECT_EQ(UninstallerWindowController::openWindows()[0], second);
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// Leftovers named alike are told apart by where they lie ("~/..." below the home, else the whole
// path); an item named alone, the application among them, keeps its title.
TEST(UninstallerItemTitle, ItemsNamedAlikeSayWhereTheyLie) {
    const std::string home = platform::Locations::home();
    ASSERT_FALSE(home.empty());
    // Only the title and the path are given, as these are what the shown title is worked out from.
    const auto item = [](const std::string& title, const std::string& path) {
        return DetailInfo::make({.title = title, .url = platform::URL::fileURLWithPath(path)});
    };
    // Three of the five share a title: two below the home, one outside it. The second of them ends
    // in a slash, which must not appear in the text: "~/.cache/com.example.foo".
    const std::vector<DetailInfoPtr> items{
        item("Notes.AppImage", home + "/Applications/Notes.AppImage"),
        item("com.example.foo", home + "/.config/com.example.foo"),
        item("com.example.foo", home + "/.cache/com.example.foo/"),
        item("com.example.foo", "/var/lib/com.example.foo"),
        item("notes.desktop", home + "/.local/share/applications/notes.desktop"),
    };
    const std::vector<std::string> shown{"Notes.AppImage", "~/.config/com.example.foo", "~/.cache/com.example.foo",
                                         "/var/lib/com.example.foo", "notes.desktop"};
    // The whole list goes in with the item, since only the list can tell whether a title is
    // shared. The index is printed to name the entry that fails.
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(UninstallerDetailDetailDD::itemTitle(*items[i], items), shown[i]) << i;
}

}  // namespace
}  // namespace sweepora
