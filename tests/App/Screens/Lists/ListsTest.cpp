/*
 * Exercises the lists of categories and files, partly by calling their data source methods
 * directly and partly through a table or outline that draws real cells. Small helpers build the
 * item trees, and each list keeps its full data apart from the filtered copy that it shows, which
 * stays empty until a search or reload fills it. Searches, sorts and row lookups are then checked
 * against that copy. Several tests also go through process-wide state (the modal host, the preview
 * panel, the revealer, the cursor, the icon cache), so they put it into a known state before
 * relying on it or clear it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Screens/Lists/ListTable.h"
#include "tests/App/UI/Support/TrackingPlacings.h"
#include "tests/App/UI/Support/UiFixture.h"
#include "tests/Support/IconBundle.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

// The URL is made from the title, so a test can expect "/data/copy-a" for the item "copy-a"; no
// such file needs to exist. Sizes and states are taken as given and not summed from the children:
// a parent's size has to be written to fit them by hand.
DetailInfoPtr node(int64_t findex, const std::string& title, int64_t size, int64_t state = 0,
                   std::vector<DetailInfoPtr> children = {}) {
    return DetailInfo::make({.state = state, .findex = findex, .title = title, .size = size,
                             .url = platform::URL::fileURLWithPath("/data/" + title), .children = std::move(children)});
}

// Leaves size and state at their defaults; a test that needs them sets them on the returned value.
// The finder number also makes the title, so category 1 is "Category 1", and it identifies a
// category after sorting.
CategoryInfo category(int64_t finder, std::vector<DetailInfoPtr> details) {
    CategoryInfo info;
    info.finder = finder;
    info.title = "Category " + std::to_string(finder);
    info.details = std::move(details);
    return info;
}

using test::shownIn;

// Stands in for the screen that holds the current category; the list reads and writes the index
// through it. Lists take their owner as a weak pointer, so a test has to keep its own shared
// pointer for as long as the list should find the owner.
struct Owner : DetailCategoryDDProtocol {
    int current = 0;
    int currentCategoryIndex() const override { return current; }
    void setCurrentCategoryIndex(int index) override { current = index; }
};

class ListsTest : public ::testing::Test {
protected:
    // The look of the rows is compared with named colours and pictures, so the shipped resources
    // are put in place before any test body runs.
    ListsTest() { ui.useShippedResources(); }
    // The modal host is shared by the whole process and collects the questions it was asked. Left
    // in place, they would show up in the exact comparisons of the next test.
    ~ListsTest() override { platform::ModalHost::shared().reset(); }
    test::UiFixture ui;
};

TEST_F(ListsTest, TheCategorySearchKeepsMatchingItemsAndTheirCategories) {
    auto owner = std::make_shared<Owner>();
    DetailCategoryDD list({category(0, {node(0, "system.LOG", 1), node(1, "cache.bin", 2)}),
                           category(1, {node(0, "thumbs.db", 3)})},
                          "cell", owner);
    platform::TableView table;
    EXPECT_EQ(list.numberOfRows(table), 0);  // nothing is shown before a filter or reload
    // A category stays if one of its items matches, and keeps only the matching items: "log" finds
    // "system.LOG", drops "cache.bin" beside it, and drops category 1 altogether.
    list.filterCategory("log");
    ASSERT_EQ(list.filterCategories.size(), 1u);
    EXPECT_EQ(list.filterCategories[0].finder, 0);
    ASSERT_EQ(list.filterCategories[0].details.size(), 1u);
    EXPECT_EQ(list.filterCategories[0].details[0]->title, "system.LOG");
    EXPECT_EQ(list.categories[0].details.size(), 2u);  // the full list is not touched
    list.filterCategory("");
    EXPECT_EQ(list.filterCategories.size(), 2u);
    list.filterCategory("nothing");
    EXPECT_TRUE(list.filterCategories.empty());
    EXPECT_EQ(list.viewFor(table, nullptr, 0), nullptr);  // a row past the end has no view
}

// A search finds a title whatever the case of its letters, in any script; a byte that begins no
// character matches only itself.
TEST_F(ListsTest, TheSearchIgnoresCaseInEveryScript) {
    DetailDetailDD list({node(0, "été.txt", 1), node(1, "Журнал.log", 2), node(2, "bad\xff\xfe", 3), node(3, "plain", 4)},
                        "row");
    const auto found = [&](const std::string& word) {
        list.filterDetails(word);
        std::vector<std::string> titles;
        for (const auto& item : list.filterDetails_) titles.push_back(item->title);
        return titles;
    };
    EXPECT_EQ(found("ÉTÉ"), std::vector<std::string>{"été.txt"});
    EXPECT_EQ(found("журнал"), std::vector<std::string>{"Журнал.log"});
    EXPECT_EQ(found("ЖУРНАЛ.LOG"), std::vector<std::string>{"Журнал.log"});
    EXPECT_EQ(found("\xff"), std::vector<std::string>{"bad\xff\xfe"});
    // 0xDF and 0xFF differ only in bit 0x20, the bit that separates A from a in ASCII. Finding
    // nothing shows that this rule is not applied to bytes that form no character.
    EXPECT_EQ(found("\xdf"), std::vector<std::string>{});
    EXPECT_EQ(found("").size(), 4u);
}

// The categories sort by their untranslated titles, byte by byte, or by size; any direction but
// "ascending" sorts descending, another key keeps the order, and a reload sorts again as last asked.
TEST_F(ListsTest, TheCategoryListSortsByNameOrSizeAndAReloadSortsAgain) {
    // Every category gets an item called "item", so that one search can match them all later on.
    // The finder numbers follow the given order, which makes a sorted result easy to read as a
    // list of numbers.
    const auto titled = [](int64_t finder, const std::string& title, int64_t size) {
        CategoryInfo info = category(finder, {node(0, "item", size)});
        info.title = title;
        info.size = size;
        return info;
    };
    DetailCategoryDD list({titled(0, "Log Files", 30), titled(1, "Cache Files", 10), titled(2, "cache", 20)}, "cell", {});
    const auto shown = [&] {
        std::vector<int64_t> finders;
        for (const auto& category : list.filterCategories) finders.push_back(category.finder);
        return finders;
    };
    list.reloadCategory(list.categories);
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1, 2})) << "a reload alone keeps the order";
    // The first bytes decide: C is 0x43, L is 0x4C and c is 0x63, so the order is "Cache Files",
    // "Log Files", "cache".
    list.sortData("ascending", "name");
    EXPECT_EQ(shown(), (std::vector<int64_t>{1, 0, 2})) << "capitals before small letters";
    // The capital A makes this a descending sort, so sizes 30, 20, 10 give finders 0, 2, 1.
    list.sortData("Ascending", "size");
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 2, 1}));
    list.sortData("ascending", "date");
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 2, 1})) << "an unknown key keeps the order";
    // The key is remembered even though it sorted nothing, and a later sorting reload would go by
    // it. That is why a known key is set again before the next step.
    EXPECT_EQ(list.sortBy, "date");
    list.sortData("descending", "size");
    // The new sizes are 5, 50 and 20; descending by size, as last asked, they give 1, 2, 0.
    list.reloadCateogryAndSort({titled(0, "Log Files", 5), titled(1, "Cache Files", 50), titled(2, "cache", 20)});
    EXPECT_EQ(shown(), (std::vector<int64_t>{1, 2, 0}));
    // The search fills the shown list anew from the full one, which still has the order of the
    // reload. A caller that wants a sorted result has to sort after searching.
    list.filterCategory("item");
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1, 2})) << "a search does not sort";
}

// A category title too long for its row (a translation) takes two lines of it rather than being cut.
TEST_F(ListsTest, ALongCategoryTitleTakesASecondLine) {
    // The only difference that matters is the length of the titles: both rows have the same width,
    // so one title has to wrap and the other must not.
    auto longTitle = category(0, {node(0, "a", 1)}), shortTitle = category(1, {node(0, "b", 1)});
    longTitle.title = "Rapports de plantage du syst\u00E8me";
    shortTitle.title = "Logs";
    auto list = std::make_shared<DetailCategoryDD>(std::vector<CategoryInfo>{longTitle, shortTitle}, "cell",
                                                   std::weak_ptr<DetailCategoryDDProtocol>{});
    auto table = shownIn(list);
    const auto title = [&](int row) {
        return std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row, true))->titleTextField.lock();
    };
    EXPECT_EQ(title(0)->maximumNumberOfLines, 2);
    // The text is measured without a width to wrap in, which gives the height of its single line.
    // A field more than one and a half times as high has room for the second line.
    EXPECT_GT(title(0)->frame().height(), 1.5 * platform::TextMeasurer::size(title(0)->attributedStringValue()).height);
    EXPECT_EQ(title(1)->maximumNumberOfLines, 1);
    EXPECT_LE(title(1)->frame().maxY(), 60);
    EXPECT_LE(title(0)->frame().maxY(), 60) << "within its row";
}

// Choosing the current row again leaves it drawn as the current one.
TEST_F(ListsTest, ReselectingTheCurrentRowKeepsItsLook) {
    auto owner = std::make_shared<Owner>();
    auto list = std::make_shared<DetailCategoryDD>(
        std::vector<CategoryInfo>{category(0, {node(0, "a", 1)}), category(1, {node(0, "b", 1)})}, "cell", owner);
    auto table = shownIn(list);
    int clicks = 0;
    list->categoryClickEvent = [&](int) { ++clicks; };
    // The table was drawn while the index was 0. Moving it to 1 behind the list's back makes the
    // next choice hit a row that is already current, so clearing the old row and marking the new
    // one concern the same cell. Were the clearing done last, the bar would be gone.
    owner->current = 1;
    list->shouldSelectRow(*table, 1);
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 1, true));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->leftSelectView.lock()->layer()->backgroundColor(),
              UIInfo::nsColor("detail_category_select_leftselectview_color"));
    EXPECT_EQ(clicks, 1);
    // An index past the end, after the list shrank, does nothing.
    list->shouldSelectRow(*table, 7);
    // The owner takes the index as it came: it is 7 although the list has two categories. Code
    // that reads the index cannot assume that it lies within the list.
    EXPECT_EQ(owner->current, 7);
}

// The large and old files' list draws and chooses only its own icon-less rows; the duplicate list is
// the category list itself.
TEST_F(ListsTest, TheLargeAndOldCategoryList) {
    auto owner = std::make_shared<Owner>();
    auto mixed = category(1, {node(0, "b", 1)});
    mixed.state = -1;
    mixed.size = 1500;
    const std::vector<CategoryInfo> categories{category(0, {node(0, "a", 1)}), mixed};
    auto table = platform::TableView::make({0, 0, 320, 200});
    table->addTableColumn(platform::TableColumn::make("c", 320));
    // Both kinds are registered in one table under different names. The "icon" kind is there for
    // the lists further down, one of which must refuse it. The helper shownIn is no use here
    // because it registers a single kind under "cell".
    LargeAndOldFileDetailCategoryCellView::registerIn(*table, "plain");
    DetailCategoryCellView::registerIn(*table, "icon");
    auto list = std::make_shared<LargeAndOldFileDetailCategoryDD>(categories, "plain", owner);
    table->setDataSource(list);
    table->setDelegate(list);
    list->reloadCategory(list->categories);
    table->reloadData();
    // The row is looked up anew on each call, so the checks after a choice see what the table
    // shows then. The cast also accepts the icon-less cells, which are a kind of
    // DetailCategoryCellView; the reverse does not hold.
    auto rowAt = [&](int row) { return std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row, true)); };
    auto barOf = [&](int row) { return rowAt(row)->leftSelectView.lock()->layer()->backgroundColor(); };
    const auto current = UIInfo::nsColor("detail_category_select_leftselectview_color");
    ASSERT_NE(rowAt(1), nullptr);
    // Cells refer to their parts by weak pointers, so a part that this kind does not have shows as
    // an empty lock.
    EXPECT_EQ(rowAt(1)->imageViews.lock(), nullptr);
    EXPECT_EQ(rowAt(1)->stateBtn.lock()->state(), platform::stateMixed);
    EXPECT_EQ(rowAt(1)->titleTextField.lock()->stringValue(), "Category 1");
    // Sizes are shown in whole units here: 1500 bytes read as "2 KB", not as 1.5.
    EXPECT_EQ(rowAt(1)->sizeTextField.lock()->stringValue(), "2 KB");
    EXPECT_EQ(barOf(0), current);
    EXPECT_EQ(barOf(1), platform::Color::clear());
    EXPECT_EQ(list->heightOfRow(*table, 0), 60);
    EXPECT_EQ(list->viewFor(*table, nullptr, 2), nullptr);

    std::vector<int> clicks;
    list->categoryClickEvent = [&](int row) { clicks.push_back(row); };
    EXPECT_TRUE(list->shouldSelectRow(*table, 1));
    EXPECT_EQ(owner->current, 1);
    EXPECT_EQ(barOf(0), platform::Color::clear());
    EXPECT_EQ(barOf(1), current);
    EXPECT_EQ(clicks, std::vector<int>{1});

    // A cell of another kind is not one of its rows; without an owner row 0 is the current one and a
    // choice is still reported.
    auto other = std::make_shared<LargeAndOldFileDetailCategoryDD>(categories, "icon", std::weak_ptr<Owner>());
    other->reloadCategory(other->categories);
    // The table does have a cell called "icon", but it is not of the icon-less kind, so the list
    // gives no view for a row that exists.
    EXPECT_EQ(other->viewFor(*table, nullptr, 0), nullptr);
    auto duplicates = std::make_shared<DuplicateDetailCategoryDD>(categories, "icon", std::weak_ptr<Owner>());
    duplicates->reloadCategory(duplicates->categories);
    auto row = std::dynamic_pointer_cast<DetailCategoryCellView>(duplicates->viewFor(*table, nullptr, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->imageViews.lock(), nullptr);
    EXPECT_EQ(row->leftSelectView.lock()->layer()->backgroundColor(), current);
    EXPECT_EQ(duplicates->heightOfRow(*table, 1), 60);
    // Starts at -1, which is no row, so the check below cannot pass unless the event was called.
    int reported = -1;
    duplicates->categoryClickEvent = [&](int chosen) { reported = chosen; };
    EXPECT_TRUE(duplicates->shouldSelectRow(*table, 1));
    EXPECT_EQ(reported, 1);
}

// The thumbnail switch is on from the start and changes nothing in the tree's own rows: a mixed file
// shows a mixed box over the unticked gradient, as in the plain file tree.
TEST_F(ListsTest, ThePhotoJunkTreeDrawsItsRowsAsTheFileTree) {
    // The parent is half ticked: one child of size 2 is on, the other of size 3 is off, and the
    // state of -1 is set to fit that.
    const auto mixed = node(0, "half", 5, -1, {node(0, "on", 2, 1), node(1, "off", 3)});
    auto list = std::make_shared<iPhotoJunkDetailDetailDD>(std::vector<DetailInfoPtr>{mixed, node(1, "ticked", 1, 1)}, "row");
    EXPECT_TRUE(list->cellImageViewShowData);
    auto outline = platform::OutlineView::make({0, 0, 560, 300});
    outline->addTableColumn(platform::TableColumn::make("file", 560));
    DetailDetailCellView::registerIn(*outline, "row");
    outline->setDataSource(list);
    outline->setDelegate(list);
    list->reloadDetails(list->details);
    // Reloads the rows with the switch set one way and returns each row's tick state and gradient
    // colours. Collecting them as plain values lets both settings be compared as a whole, after
    // the cells themselves may have been reused.
    auto shown = [&](bool thumbnails) {
        list->cellImageViewShowData = thumbnails;
        outline->reloadData();
        std::vector<std::pair<int, std::vector<platform::Color>>> rows;
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true));
            auto face = std::dynamic_pointer_cast<platform::GradientLayer>(cell->bgView->layer());
            EXPECT_EQ(cell->bgView->superview().get(), cell.get());
            rows.emplace_back(cell->checkBtn.lock()->state(), face->colors());
        }
        return rows;
    };
    const auto rows = shown(true);
    // Two rows, not four: the half ticked item is not expanded, so its children have no rows.
    ASSERT_EQ(rows.size(), 2u);
    // A row's look: a clear cell with rounded corners, the gradient inset in it, the reveal glyph.
    const auto first = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, 0, true));
    const auto inset = first->bgView->frame();
    EXPECT_EQ(inset.origin, platform::Point(3, 0));
    // The gradient starts 3 points in and is 20 points narrower than the cell, which leaves 17
    // points free on the right.
    EXPECT_EQ(inset.size, platform::Size(first->frame().width() - 20, first->frame().height() - 8));
    EXPECT_EQ(first->layer()->cornerRadius(), 6);
    EXPECT_TRUE(first->layer()->masksToBounds());
    EXPECT_EQ(first->watchPathBtn.lock()->image()->name(), "SearchPath");
    EXPECT_EQ(rows[0].first, platform::stateMixed);
    // The layer is made with an empty frame because only its colours are compared.
    EXPECT_EQ(rows[0].second, DetailDetailDD::getUnSelectLayer({})->colors());
    EXPECT_EQ(rows[1].first, platform::stateOn);
    EXPECT_EQ(rows[1].second, DetailDetailDD::getSelectLayer({})->colors());
    EXPECT_EQ(shown(false), rows);
    EXPECT_EQ(list->viewFor(*outline, nullptr, nullptr), nullptr);
}

TEST_F(ListsTest, TheFileListFiltersAndSorts) {
    const auto parent = node(2, "Beta", 5, 1, {node(0, "inner", 5)});
    DetailDetailDD list({node(0, "alpha", 30), node(1, "Gamma", 10, 1), parent}, "cell");
    platform::OutlineView outline;
    list.reloadDetails(list.details);
    auto titles = [&] {
        std::vector<std::string> shown;
        for (const auto& item : list.filterDetails_) shown.push_back(item->title);
        return shown;
    };
    // Unlike the category list, a reload here sorts at once. Sizes 5, 10, 30 and the byte order of
    // the titles both give this order, so the line does not tell which key was used.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Beta", "Gamma", "alpha"}));
    list.sortData("descending", "size");
    EXPECT_EQ(titles(), (std::vector<std::string>{"alpha", "Gamma", "Beta"}));
    list.sortData("anything", "selection");
    // Only the end is checked: "Gamma" and "Beta" are both ticked, and their order among
    // themselves is not part of the rule.
    EXPECT_EQ(titles().back(), "alpha");  // ticked items first
    list.sortData("ascending", "size");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Beta", "Gamma", "alpha"}));
    // All three titles contain an a in either case, so nothing is dropped, and the order of the
    // full list comes back.
    list.filterDetails("A");
    EXPECT_EQ(titles(), (std::vector<std::string>{"alpha", "Gamma", "Beta"})) << "filtering alone does not sort";
    list.sortData("ascending", "size");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Beta", "Gamma", "alpha"}));
    list.filterDetails("amm");
    EXPECT_EQ(titles(), std::vector<std::string>{"Gamma"});
    list.filterDetails("");
    EXPECT_TRUE(list.isItemExpandable(outline, parent));
    EXPECT_EQ(list.numberOfChildren(outline, parent), 1);
    EXPECT_FALSE(list.shouldSelectItem(outline, parent));
}

// The file's own path reaches the preview and the file manager, never a decoded one; a file manager
// that cannot show it makes the one failure message.
// A row's title, path and duplicate title, and the file row that shows its reveal button on hover,
// track the bounds of each placing in a window.
TEST_F(ListsTest, RowFieldsTrackTheBoundsOfEachPlacing) {
    // A field of each kind is made directly with this frame, while the file row comes from the
    // table that its kind is registered in. All four go through the same check.
    const platform::Rect frame{0, 0, 200, 18};
    auto table = platform::TableView::make({0, 0, 550, 200});
    DetailCellView::registerIn(*table, "row");
    const auto row = table->makeView("row");
    ASSERT_NE(row, nullptr);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             std::make_shared<DetailTitleTextField>(frame), std::make_shared<DetailDetailPathTextField>(frame),
             std::make_shared<DuplicateTextField>(frame), row})
        test::expectATrackingRectangleForEachPlacing(view);
}

TEST_F(ListsTest, PreviewAndRevealUseThePathAsItIs) {
    testsupport::TempDir dir;
    // The name is chosen to show any decoding: "%41" would turn into "A", and the last "%" begins
    // no valid escape. The path has to come out exactly as it went in.
    const std::string path = dir.write("report %41 100%.txt", "x");
    FileControls::preview(path);
    auto& panel = platform::PreviewPanel::shared();
    ASSERT_TRUE(panel.currentItem());
    EXPECT_EQ(panel.currentItem()->path(), path);
    EXPECT_TRUE(panel.isVisible());
    // The panel is shared, so it is closed here; otherwise the next check would find it still open
    // from the first preview.
    panel.orderOut();
    // A duplicate group's title previews nothing; a member's previews its file.
    DuplicateTextField title;
    title.path = "/data/member";
    title.mouseDown({});
    EXPECT_FALSE(panel.isVisible());
    // The level alone tells a group from a member: with the same path, the title previews nothing
    // until its level is 1.
    title.level = 1;
    title.mouseDown({});
    EXPECT_EQ(panel.currentItem()->path(), "/data/member");
    panel.orderOut();

    std::vector<std::string> shown;
    platform::Workspace::setRevealer([&](const std::string& item, platform::Workspace::Shown done) {
        shown.push_back(item);
        // Answers at once that the item could not be shown, which leads to the failure message
        // below.
        done(false);
    });
    DetailOpenFileBtnView reveal;
    reveal.path = path;
    reveal.performClick();
    // The revealer refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    platform::Workspace::setRevealer(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{path});
    EXPECT_EQ(platform::ModalHost::shared().questions(), std::vector<std::string>{"Open File Fail"});
}

// A row's icon from a file is looked up off the main thread: the row shows its named picture until the
// icon comes; a row reused for another item by then keeps that item's picture.
TEST_F(ListsTest, RowIconsAreLookedUpOffTheMainThread) {
    testsupport::TempDir dir;
    const testsupport::NoIconTheme noTheme;
    // Icons already known are shown at once, as the end of this test relies on. Without clearing
    // them, an earlier lookup could make the first check fail.
    FileIcons::clear();
    const auto first = testsupport::writeIconBundle(dir / "First.app"), second = testsupport::writeIconBundle(dir / "Second.app");
    const auto row = platform::ImageView::make({0, 0, 24, 24}), reused = platform::ImageView::make({0, 0, 24, 24});
    const auto bitmap = [](const platform::ImageView& view) {
        return view.image() && view.image()->kind() == platform::Image::Kind::bitmap;
    };
    FileIcons::showIn(row, ImageRef::iconForFile(first), "Folder");
    FileIcons::showIn(reused, ImageRef::iconForFile(second), "Folder");
    EXPECT_FALSE(bitmap(*row)) << "nothing read on the caller's turn";
    ASSERT_TRUE(row->image());
    EXPECT_EQ(row->image()->name(), platform::Image::named("Folder")->name());
    // Both lookups are still under way at this point. Changing the picture now is what a table
    // does when it reuses a row for another item.
    reused->setImage(platform::Image::named("File"));  // shows another item now
    // Finished icons are delivered on the main queue, which runs here only while it is pumped. The
    // wait ends as soon as the icon is there; ten seconds is the limit.
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return bitmap(*row); }, std::chrono::seconds(10)));
    // The condition is never true, so the queue is pumped for the full 200 milliseconds. That
    // gives the icon meant for the reused row time to arrive, so the next check does not pass
    // merely because it came too early.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(reused->image(), platform::Image::named("File"));
    FileIcons::showIn(reused, ImageRef::iconForFile(first), "Folder");
    EXPECT_TRUE(bitmap(*reused)) << "a known icon is shown at once";
}

// The file manager is asked without waiting for it: its answer comes later, and only then a failure
// shows. A deleted item is never handed to it (it would open the folder and say it did).
TEST_F(ListsTest, RevealNeverWaitsForTheFileManagerAndADeletedItemFails) {
    testsupport::TempDir dir;
    const std::string path = dir.write("kept.txt", "x");
    std::vector<std::string> asked;
    platform::Workspace::Shown held;
    platform::Workspace::setRevealer([&](const std::string& item, platform::Workspace::Shown done) {
        asked.push_back(item);
        // Keeps the answer instead of giving it, so the test decides when the file manager
        // replies.
        held = std::move(done);
    });
    auto& modal = platform::ModalHost::shared();
    FileControls::showFolder(path);
    EXPECT_EQ(asked, std::vector<std::string>{path});
    EXPECT_TRUE(modal.questions().empty()) << "no answer yet";
    held(false);
    EXPECT_EQ(modal.questions(), std::vector<std::string>{"ERROR"});

    std::filesystem::remove(path);
    // Here the failure appears without any answer being given: the missing file is noticed before
    // the revealer is called, so asked still holds one entry.
    FileControls::showFolder(path);
    platform::Workspace::setRevealer(nullptr);
    EXPECT_EQ(asked.size(), 1u) << "a deleted item never reaches the file manager";
    EXPECT_EQ(modal.questions(), (std::vector<std::string>{"ERROR", "ERROR"}));
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// The counterpart of node for the flat file list, with the same rule that the URL follows from the
// name.
FolderInfoPtr file(const std::string& name, int64_t size, std::vector<FolderInfoPtr> children = {}) {
    FolderInfoFields fields;
    fields.name = name;
    fields.size = size;
    fields.url = platform::URL::fileURLWithPath("/data/" + name);
    fields.children = std::move(children);
    return FolderInfo::make(fields);
}

TEST_F(ListsTest, TheFlatFileListShowsSearchesAndShortens) {
    // One character more than the 40 that a shortened title keeps. The parentheses matter: in
    // braces, 41 and 'n' would be taken as two characters.
    const std::string longName(41, 'n');
    DetailDD list({file("beta.txt", 20), file("Alpha.TXT", 10, {file("inner", 1)}), file(longName, 5)});
    auto outline = platform::OutlineView::make({0, 0, 560, 300});
    outline->addTableColumn(platform::TableColumn::make("file", 560));
    DetailCellView::registerIn(*outline, list.cellViewName);
    platform::OutlineView& view = *outline;
    EXPECT_EQ(list.numberOfChildren(view, nullptr), 0);  // nothing until a search or reload
    // The match ignores case, so it finds "beta.txt" and "Alpha.TXT" and leaves out the long name,
    // which has no extension.
    list.searchFiles("TXT");
    EXPECT_EQ(list.numberOfChildren(view, nullptr), 2);
    list.reloadData(list.files);  // keeps the search
    EXPECT_EQ(list.filterFiles.size(), 2u);
    list.searchFiles("");
    list.sort("descending", "size");
    EXPECT_EQ(list.filterFiles.front()->name, "beta.txt");
    // By bytes the order is A, b, n. This puts "Alpha.TXT", which has a child, in front and the
    // long name at the back, and the checks below pick them by these places.
    list.sort("ascending", "name");
    EXPECT_EQ(list.filterFiles.front()->name, "Alpha.TXT");
    EXPECT_TRUE(list.isItemExpandable(view, list.filterFiles.front()));
    const auto cell = std::dynamic_pointer_cast<DetailCellView>(list.viewFor(view, nullptr, list.filterFiles.back()));
    ASSERT_NE(cell, nullptr);
    // Only the text on the row is cut; the tooltip and the path keep the full name, so the file
    // can still be told apart and opened.
    EXPECT_EQ(cell->detailTitle.lock()->stringValue(), std::string(40, 'n') + "...");
    EXPECT_EQ(cell->detailTitle.lock()->toolTip, longName);
    EXPECT_EQ(cell->path, "/data/" + longName);
    std::vector<std::string> chosen;
    list.selectDetailEvent = [&](const platform::URL& url) { chosen.push_back(url.path()); };
    // This list accepts the choice and reports the file's URL, whereas the tree of DetailDetailDD
    // refuses to select a row.
    EXPECT_TRUE(list.shouldSelectItem(view, list.filterFiles.front()));
    EXPECT_EQ(chosen, std::vector<std::string>{"/data/Alpha.TXT"});
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// Only a copy's title previews its file; a group's row does not, whichever row a cell showed before.
TEST_F(ListsTest, TheDuplicateTreePreviewsCopiesOnly) {
    const auto group = node(0, "group", 20, 0, {node(0, "copy-a", 10), node(1, "copy-b", 10)});
    auto list = std::make_shared<DuplicateDetailDetailDD>(std::vector<DetailInfoPtr>{group}, "dup");
    auto outline = platform::OutlineView::make({0, 0, 560, 300});
    outline->addTableColumn(platform::TableColumn::make("file", 560));
    DuplicateDetailCellView::registerIn(*outline, "dup");
    outline->setDataSource(list);
    outline->setDelegate(list);
    list->reloadDetails(list->details);
    outline->reloadData();
    outline->expandItem(group);
    // One row for the group and one for each of its two copies; the copies have rows only because
    // the group was expanded.
    ASSERT_EQ(outline->numberOfRows(), 3);
    auto titleOf = [&](int row) {
        auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true));
        return std::dynamic_pointer_cast<DuplicateTextField>(cell->titleTextField.lock());
    };
    auto& panel = platform::PreviewPanel::shared();
    panel.orderOut();
    // A group row keeps the arrow; a copy's row shows the hand.
    platform::Cursor::arrow().set();
    titleOf(0)->mouseEntered({});
    EXPECT_EQ(platform::Cursor::current(), platform::Cursor::arrow());
    titleOf(1)->mouseEntered({});
    EXPECT_EQ(platform::Cursor::current(), platform::Cursor::pointingHand());
    titleOf(1)->mouseExited({});
    EXPECT_EQ(platform::Cursor::current(), platform::Cursor::arrow());
    titleOf(0)->mouseDown({});
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(outline->levelForRow(1), 1);
    // The title has to carry the level of its row in the outline, because it decides by that level
    // whether a click previews the file.
    ASSERT_EQ(titleOf(1)->level, 1);
    titleOf(1)->mouseDown({});
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.currentItem()->path(), "/data/copy-a");
    panel.orderOut();
}

}  // namespace
}  // namespace sweepora
