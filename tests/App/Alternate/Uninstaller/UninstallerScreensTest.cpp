#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Alternate/Uninstaller/Lists/VelmoraUninstallerLists.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerDetailViewController.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Alternate/Uninstaller/ToolkitScreensFixture.h"
#include "tests/Support/IconBundle.h"
#include "tests/Support/OutlineRows.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::Locations;

class AlternateUninstallerTest : public test::ToolkitScreensFixture {
protected:
    static std::vector<std::string> titles(const DetailCategoryDD& list) {
        std::vector<std::string> out;
        for (const auto& category : list.filterCategories) out.push_back(category.title);
        return out;
    }
    static std::vector<std::string> shownPaths(platform::OutlineView& outline) {
        std::vector<std::string> out;
        for (int row = 0; row < outline.numberOfRows(); ++row)
            out.push_back(static_cast<DetailInfo*>(outline.itemAtRow(row).get())->url.path());
        return out;
    }
    static void chooseSort(platform::PopUpButton& sort, const std::string& untranslated,
                           VelmoraUninstallerDetailViewController& result) {
        for (std::size_t i = 0; i < sort.numberOfItems(); ++i)
            if (sort.item(i)->title == SwitchLanguageService::getLocalString(untranslated)) sort.selectItem(i);
        result.sortByAction();
    }
};

// A list a clean emptied, filled again by a scan: View shows the first application chosen, with its
// items beside it.
TEST_F(AlternateUninstallerTest, AfterARescanTheFirstApplicationsItemsShow) {
    put(Locations::home() + "/Applications/Notes.AppImage", 3000);
    const auto page = openFeature(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(scan(*page));
    auto result = view(*page);
    ASSERT_NE(result, nullptr);
    const auto table = result->categoryTableView.lock();
    platform::EventSimulator::click(*std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0, true))->stateBtn.lock());
    drainMain();
    ASSERT_TRUE(cleanAndWait(*result));
    ASSERT_TRUE(result->categoryTableDD->filterCategories.empty());

    const auto viewer = put(Locations::home() + "/Applications/Viewer.AppImage", 1000);
    result->backAction();
    drainMain();
    ASSERT_TRUE(scan(*page));
    result = view(*page);
    ASSERT_NE(result, nullptr);
    drainMain();
    EXPECT_EQ(result->categoryTableView.lock()->selectedRow(), 0);
    EXPECT_EQ(shownPaths(*result->detailOutlineView.lock()), std::vector<std::string>{viewer});
}

// From the toolkit page to a finished uninstall: the scan page, its scan, View, the applications with
// the chosen one's leftovers in their order, a tick, the search, a sort chosen in Japanese, Clean,
// and the application and its leftovers gone from the disk; Back leads to the scan page, then home.
TEST_F(AlternateUninstallerTest, ScanViewTickSortCleanAndBack) {
    const auto notes = put(Locations::home() + "/Applications/Notes-2.1.0-x86_64.AppImage", 3000);
    const auto viewer = put(Locations::home() + "/Downloads/Viewer.AppImage", 1000);
    const auto settings = put(Locations::preferences() + "/Notes/settings.json", 500);
    const auto cache = put(Locations::caches() + "/notes/blob", 700);
    const auto unrelated = put(Locations::preferences() + "/notesapp/keep", 10);

    const auto page = openFeature(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->featureInfo()->finder, 8);
    EXPECT_EQ(page->windowDelegate(), page);
    page->backAction();
    drainMain();
    EXPECT_EQ(shownChild(), toolkit);
    EXPECT_EQ(openFeature(0), page) << "found again, not made twice";
    const auto children = tabs->children().size();

    ASSERT_TRUE(scan(*page));
    EXPECT_EQ(page->totalSize, 3000 + 1000 + 500 + 700);
    shoot("Uninstaller-ScanPage", [&] { page->setView(); });
    const auto result = view(*page);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->windowDelegate(), page) << "the result works on the scan page's feature";
    result->backAction();
    drainMain();
    EXPECT_EQ(view(*page), result);
    EXPECT_EQ(tabs->children().size(), children + 1) << "a second View reuses the result tab";

    const auto table = result->categoryTableView.lock();
    const auto outline = result->detailOutlineView.lock();
    ASSERT_EQ(titles(*result->categoryTableDD),
              (std::vector<std::string>{"Notes-2.1.0-x86_64.AppImage", "Viewer.AppImage"}));
    EXPECT_EQ(result->categoryTableDD->heightOfRow(*table, 0), 44);
    result->categoryTableDD->shouldSelectRow(*table, 0);
    table->selectRowIndexes({0}, false);
    const auto given = shownPaths(*outline);
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(given[0], Locations::preferences() + "/Notes") << "by name, as the sort pop-up shows";
    const auto appAt = std::find(given.begin(), given.end(), notes);
    ASSERT_NE(appAt, given.end());
    const auto appRow = std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(
        outline->viewAt(0, static_cast<int>(appAt - given.begin()), true));
    ASSERT_NE(appRow, nullptr);
    EXPECT_EQ(appRow->titleTextField.lock()->stringValue(), "Notes-2.1.0-x86_64.AppImage");
    const std::string path = appRow->pathTextField.lock()->stringValue();
    EXPECT_EQ(path, notes.size() > 60 ? notes.substr(0, 60) + "..." : notes);

    const auto app = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0, true));
    ASSERT_NE(app, nullptr);
    platform::EventSimulator::click(*app->stateBtn.lock());
    drainMain();
    EXPECT_EQ(page->featureInfo()->categoryInfo[0].state, 1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), platform::stateMixed);

    const auto search = result->searchField.lock();
    search->setStringValue("view");
    result->searchKeyAction();
    EXPECT_EQ(titles(*result->categoryTableDD), std::vector<std::string>{"Viewer.AppImage"});
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    // The search reads the leftovers' titles and keeps only the matching ones; an application's box
    // clicked meanwhile changes nothing.
    search->setStringValue("2.1.0");
    result->searchKeyAction();
    ASSERT_EQ(titles(*result->categoryTableDD), std::vector<std::string>{"Notes-2.1.0-x86_64.AppImage"});
    EXPECT_EQ(result->categoryTableDD->filterCategories[0].details.size(), 1u);
    EXPECT_EQ(shownPaths(*outline), std::vector<std::string>{notes});
    const auto searched = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0, true));
    platform::EventSimulator::click(*searched->stateBtn.lock());
    drainMain();
    EXPECT_EQ(page->featureInfo()->categoryInfo[0].state, 1);
    for (const auto& item : page->featureInfo()->categoryInfo[0].details) EXPECT_EQ(item->state, 1);
    search->setStringValue("");
    result->searchKeyAction();
    result->categoryTableDD->shouldSelectRow(*table, 0);

    // The sort is told by the item's untranslated title, so it sorts in every language.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    chooseSort(*result->sortBtn.lock(), "Size", *result);
    const auto folder = [](const std::string& file) { return fs::path(file).parent_path().string(); };
    EXPECT_EQ(shownPaths(*outline), (std::vector<std::string>{folder(settings), folder(cache), notes}));
    SwitchLanguageService::changeLanguage("en");
    drainMain();
    result->categoryTableDD->shouldSelectRow(*table, 1);
    result->categoryTableDD->shouldSelectRow(*table, 0);
    EXPECT_EQ(shownPaths(*outline).front(), folder(settings)) << "the sort holds for the lists shown later";
    shoot("Uninstaller-Result", [&] { result->SwitchLanguage(); });

    answer = 0;
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_EQ(asked, std::vector<std::string>{"Confirmation"});
    for (const auto& gone : {notes, folder(settings), folder(cache)}) EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_TRUE(fs::exists(viewer));
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_EQ(titles(*result->categoryTableDD), std::vector<std::string>{"Viewer.AppImage"});
    EXPECT_TRUE(result->cleanProgressIndicator.lock()->isHidden());
    EXPECT_TRUE(result->cleanSizeTextField.lock()->isHidden());

    result->backAction();
    drainMain();
    EXPECT_EQ(shownChild(), page);
    page->backAction();
    drainMain();
    EXPECT_EQ(shownChild(), toolkit);
}

// A leftover folder opens by its triangle to the files in it; their rows end where the folder's
// does, the date the pane's margin from the list's right edge. One file ticked: the clean takes it
// alone. The folder ticked whole then goes whole, with a file it did not list.
TEST_F(AlternateUninstallerTest, ALeftoverFolderOpensToItsFilesAndACleanTakesWhatIsTicked) {
    put(Locations::home() + "/Applications/Notes.AppImage", 3000);
    const std::string folder = Locations::preferences() + "/Notes";
    const auto settings = put(folder + "/settings.json", 500);
    const auto window = put(folder + "/window.json", 300);
    const auto page = openFeature(0);
    ASSERT_NE(page, nullptr);
    const auto result = scanAndView(*page);
    ASSERT_NE(result, nullptr);
    const auto outline = result->detailOutlineView.lock();
    const auto row = [&](int at) { return std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(outline->viewAt(0, at, true)); };
    ASSERT_EQ(shownPaths(*outline).size(), 2u);
    ASSERT_EQ(shownPaths(*outline)[0], folder) << "by name: the folder before Notes.AppImage";
    ASSERT_NE(outline->disclosureButton(0), nullptr);

    platform::EventSimulator::click(*outline->disclosureButton(0));
    ASSERT_TRUE(pumpUntil([&] { return outline->numberOfRows() == 4; }));
    EXPECT_EQ(shownPaths(*outline)[1], settings);
    EXPECT_EQ(shownPaths(*outline)[2], window);
    EXPECT_EQ(testsupport::rowContentEnd(*outline, 2), testsupport::rowContentEnd(*outline, 0));
    for (const int at : {0, 2}) {
        const auto date = row(at)->dateTextField.lock();
        EXPECT_EQ(outline->visibleRect().maxX() - date->convertRectTo(date->bounds(), outline.get()).maxX(),
                  VelmoraDetailDetailCellView::rightMargin)
            << at;
    }
    shoot("Uninstaller-LeftoverFolderOpened", [&] { result->setView(); });

    platform::EventSimulator::click(*row(2)->checkBtn.lock());
    drainMain();
    EXPECT_EQ(row(0)->checkBtn.lock()->state(), platform::stateMixed);
    answer = 0;
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_FALSE(fs::exists(window));
    EXPECT_TRUE(fs::exists(settings)) << "only the ticked file goes, never its folder";
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Cleaned" + ByteCount::fileText(300));
    EXPECT_TRUE(result->cleanSizeTextField.lock()->isHidden());

    const auto unlisted = put(folder + "/later.json", 100);
    platform::EventSimulator::click(*row(0)->checkBtn.lock());
    drainMain();
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_FALSE(fs::exists(folder)) << "a folder ticked whole goes whole";
    EXPECT_FALSE(fs::exists(unlisted));
}

// A bundle's row shows the application's own icon; an AppImage's keeps the feature's picture.
TEST_F(AlternateUninstallerTest, ApplicationRowsShowTheirOwnIcon) {
    testsupport::writeIconBundle(Locations::home() + "/Applications/Viewer.app");
    const testsupport::NoIconTheme noTheme;
    put(Locations::home() + "/Applications/Notes.AppImage", 3000);
    const auto page = openFeature(0);
    ASSERT_NE(page, nullptr);
    const auto result = scanAndView(*page);
    ASSERT_NE(result, nullptr);
    const auto table = result->categoryTableView.lock();
    const auto rows = titles(*result->categoryTableDD);
    ASSERT_EQ(rows.size(), 2u);
    const int bundleRow = rows[0].starts_with("Viewer") ? 0 : 1;
    const auto iconAt = [&](int row) {
        return std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row, true))->imageViews.lock()->image();
    };
    // The icon is read off the main thread: the row shows it once it has been found.
    ASSERT_TRUE(pumpUntil([&] { return iconAt(bundleRow) && iconAt(bundleRow)->kind() == platform::Image::Kind::bitmap; }));
    const auto icon = iconAt(bundleRow);
    EXPECT_EQ(std::vector<std::uint8_t>(icon->pixels().begin(), icon->pixels().begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    const auto picture = iconAt(1 - bundleRow);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->kind(), platform::Image::Kind::bitmap);
    // Its items' rows: the bundle's own icon comes once it has been looked up off the main thread.
    result->categoryTableDD->shouldSelectRow(*table, bundleRow);
    table->selectRowIndexes({bundleRow}, false);
    const auto outline = result->detailOutlineView.lock();
    ASSERT_TRUE(pumpUntil([&] {
        const auto row = std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(outline->viewAt(0, 0, true));
        const auto image = row ? row->imageViews.lock()->image() : nullptr;
        return image && image->kind() == platform::Image::Kind::bitmap && image->pixels()[0] == 255;
    }));
    shoot("Uninstaller-OwnIcons", [&] { result->setView(); });
}

// A cancelled confirmation, or nothing ticked, removes nothing.
TEST_F(AlternateUninstallerTest, NothingIsRemovedWithoutATickOrAConfirmation) {
    const auto notes = put(Locations::home() + "/Applications/Notes.AppImage", 3000);
    const auto page = openFeature(0);
    ASSERT_NE(page, nullptr);
    const auto result = scanAndView(*page);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_TRUE(asked.empty()) << "nothing ticked: no question";
    const auto app =
        std::dynamic_pointer_cast<DetailCategoryCellView>(result->categoryTableView.lock()->viewAt(0, 0, true));
    ASSERT_NE(app, nullptr);
    platform::EventSimulator::click(*app->stateBtn.lock());
    drainMain();
    answer = 1;
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(fs::exists(notes));
}

}  // namespace
}  // namespace sweepora
