/*
 * Asks the table and outline sources of the hide screens for row counts, heights and cells
 * directly, much as a table view would, with no page around them. A source keeps the rows it shows
 * apart from the model it was given, so the tests reload, search or sort and then look at the
 * shown rows again. Selection runs through shouldSelectRow, which answers the question and also
 * passes the row on to a closure or an owner. Cells, a title field and the header are tested on
 * their own, one of them inside a window because its result depends on layout.
 */
#include <gtest/gtest.h>

#include "App/Screens/Hide/HideDetailDetailDD.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Hide/HideAddLabelViewController.h"
#include "App/Screens/Hide/HideListCells.h"
#include "App/Screens/Hide/HideTypeCategoryDD.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TrackingArea.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

// The number goes in as both the first and the last argument, and the title also ends both paths:
// "a" gives "/f/a" and "/v/a". The tests give a state of -1, 0 or 1; the check box shows -1 as
// mixed and 1 as on.
HideInfoRef entry(std::int64_t finder, const std::string& title, int state = 0, HideType type = HideType::file) {
    return std::make_shared<HideInfo>(finder, type, title, "/f/" + title, "/v/" + title, HideKind::Hide, "", state, true,
                                      finder);
}

class HideLists : public test::HideScreensFixture {
protected:
    std::shared_ptr<platform::TableView> table() {
        auto view = platform::TableView::make({0, 0, 300, 400});
        view->addTableColumn(platform::TableColumn::make("c", 300));
        return view;
    }
};

TEST_F(HideLists, TheLabelListShowsNothingUntilReloadedThenEachLabelWithItsCount) {
    auto group = std::make_shared<HideLabelInfo>(HideLabelInfo{0, "Empty", {}, HideKind::Hide});
    std::vector<int> selected;
    // The group handed to the constructor gives no rows by itself: the count is 0 here and becomes
    // 1 only when reloadData passes the same group again.
    HideLabelCategoryDD list({group}, [&](int row) { selected.push_back(row); });
    auto view = table();
    EXPECT_EQ(list.numberOfRows(*view), 0);
    list.reloadData({group});
    ASSERT_EQ(list.numberOfRows(*view), 1);
    EXPECT_EQ(list.heightOfRow(*view, 0), 53);
    auto cell = std::dynamic_pointer_cast<HideCellView>(list.viewFor(*view, nullptr, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->cellTextField->stringValue(), "Empty");
    // The label was made with an empty entry list, and its count is written out as "0" rather than
    // left blank.
    EXPECT_EQ(cell->cellFileNumberTextField->stringValue(), "0");
    // Asking whether the row may be selected also runs the closure, so row 0 lands in selected
    // although the table itself selected nothing.
    EXPECT_TRUE(list.shouldSelectRow(*view, 0));
    EXPECT_EQ(selected, std::vector<int>{0});
    cell->addLabelActionSent();  // no closure: nothing happens
}

TEST_F(HideLists, TheContentListShowsEveryTypeWithTheFileIconAndItsCheckState) {
    HideContectCategoryDD list({}, nullptr);
    // Neither entry has the file type, yet both must show the "File" icon below, so the icon does
    // not follow the type.
    list.reloadData({entry(0, "a", -1, HideType::music), entry(1, "b", 1, HideType::video)});
    auto view = table();
    ASSERT_EQ(list.numberOfRows(*view), 2);
    EXPECT_EQ(list.heightOfRow(*view, 0), 41);
    for (int row = 0; row < 2; ++row) {
        auto cell = std::dynamic_pointer_cast<HideContectTableCellView>(list.viewFor(*view, nullptr, row));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->imageViews->image(), platform::Image::named("File"));
        EXPECT_EQ(cell->checkBtn->state(), row == 0 ? platform::stateMixed : platform::stateOn);
    }
}

// Keeps the selected row in a plain int, so the test can read what the list wrote back through the
// protocol.
struct TypeListOwner : DetailCategoryDDProtocol {
    int current = 0;
    int currentCategoryIndex() const override { return current; }
    void setCurrentCategoryIndex(int index) override { current = index; }
};

TEST_F(HideLists, TheTypeListFollowsTheGroupsTypeAndFiltersACopyByKeyword) {
    const auto owner = std::make_shared<TypeListOwner>();
    auto video = std::make_shared<HideTypeInfo>(HideTypeInfo{2, HideType::video, {entry(0, "Holiday")}, HideKind::Hide, -1});
    auto music = std::make_shared<HideTypeInfo>(HideTypeInfo{1, HideType::music, {entry(1, "Song")}, HideKind::Hide, 0});
    HideTypeCategoryDD list({}, "DetailCategoryCellView", owner);
    std::vector<int> clicks;
    list.categoryClickEvent = [&](int row) { clicks.push_back(row); };
    list.reloadCategory({video});
    auto view = table();
    // Registered under the same identifier the list was constructed with, before viewFor is asked
    // for a row.
    DetailCategoryCellView::registerIn(*view, "DetailCategoryCellView");
    ASSERT_EQ(list.numberOfRows(*view), 1);
    EXPECT_EQ(list.heightOfRow(*view, 0), 60);
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(list.viewFor(*view, nullptr, 0));
    ASSERT_TRUE(cell);
    // The title comes from the group's type, not from its entry, which is called "Holiday".
    EXPECT_EQ(cell->titleTextField.lock()->stringValue(), "Video");
    EXPECT_EQ(cell->sizeTextField.lock()->stringValue(), "1") << "the number of entries, not a size";
    EXPECT_EQ(cell->stateBtn.lock()->state(), platform::stateMixed) << "the box shows the group's state";

    list.reloadCategory({music, video});
    // A group stays when one of its entries matches, whatever the case: "holi" finds "Holiday" in
    // the video group, while the music group holds only "Song" and drops out.
    list.searchCategory("holi");
    ASSERT_EQ(list.numberOfRows(*view), 1);
    EXPECT_EQ(list.nFilterCategories[0]->type, HideType::video);
    list.searchCategory("nothing like it");
    EXPECT_EQ(list.numberOfRows(*view), 0);
    // An empty keyword brings both groups back even after a search that left none, which works
    // only because filtering never shortens the full list.
    list.searchCategory("");
    EXPECT_EQ(list.numberOfRows(*view), 2);
    // One selection is reported twice: the owner's index becomes 1 and categoryClickEvent receives
    // 1.
    EXPECT_TRUE(list.shouldSelectRow(*view, 1));
    EXPECT_EQ(owner->current, 1);
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(HideLists, TheEntryOutlineSearchesACopyAndARowIsReachedOnlyWithAHandler) {
    auto a = entry(0, "Alpha"), b = entry(1, "beta");
    std::vector<HideInfoRef> model{a, b};
    HideDetailDetailDD outline(model);
    EXPECT_TRUE(outline.filterFiles.empty()) << "no rows before a reload or a search";
    // Matching ignores case, so "BET" finds "beta", and the shown row is the same shared entry,
    // not a duplicate of it. The caller's vector and the outline's own files both keep their two
    // entries.
    outline.searchFiles("BET");
    ASSERT_EQ(outline.filterFiles.size(), 1u);
    EXPECT_EQ(outline.filterFiles[0], b);
    EXPECT_EQ(model.size(), 2u);
    EXPECT_EQ(outline.files.size(), 2u);
    // The reload filters by the last keyword again: "Alpha" does not contain "BET", so the new
    // model has one file and no shown row.
    outline.reloadData({a});
    EXPECT_TRUE(outline.filterFiles.empty()) << "the keyword stays";

    auto cell = builtCell<HideDetailOutlineViewCell>();
    platform::Button sender;
    // The action needs both an entry and a handler. The three calls go from neither, to a handler
    // alone, to both, and only the last one is counted.
    cell->watchPathAction(sender);  // no entry, no handler
    int calls = 0;
    cell->hideOrShowAction = [&](const HideInfoRef&, platform::Control&) { ++calls; };
    cell->watchPathAction(sender);
    EXPECT_EQ(calls, 0) << "no entry";
    cell->hideInfo = a;
    cell->watchPathAction(sender);
    EXPECT_EQ(calls, 1);
}

// The entry's name is laid out only once its row is in a window: its tracking rectangle follows
// its bounds, so the pointing hand shows over the whole name.
TEST_F(HideLists, TheEntrysNameTracksItsBoundsOnceLaidOut) {
    const auto window = platform::Window::make({{0, 0}, {600, 200}});
    auto cell = builtCell<HideDetailOutlineViewCell>();
    cell->setFrame({0, 0, 500, 40});
    // The cell needs its frame and a place in the window before layout runs, otherwise the name
    // would have no laid out bounds to compare with.
    window->contentView()->addSubview(cell);
    window->contentView()->layoutSubtreeIfNeeded();
    const auto name = cell->titleTextField;
    ASSERT_GT(name->bounds().width(), 0);
    // Without this check the loop below would pass on a name that has no tracking area at all.
    ASSERT_FALSE(name->trackingAreas().empty());
    for (const auto& area : name->trackingAreas()) EXPECT_EQ(area->rect(), name->bounds());
}

TEST_F(HideLists, TheEntryOutlineSortsItsShownRowsByNameOnly) {
    HideDetailDetailDD outline({});
    outline.reloadData({entry(0, "b"), entry(1, "C"), entry(2, "a")});
    const auto titles = [&] {
        std::string joined;
        for (const auto& file : outline.filterFiles) joined += file->title;
        return joined;
    };
    outline.sort("ascending", "name");
    // The comparison is case-sensitive: "C" (67) sorts before "a" (97) and "b" (98), so ascending
    // gives "Cab" and descending the exact reverse.
    EXPECT_EQ(titles(), "Cab");
    outline.sort("descending", "name");
    EXPECT_EQ(titles(), "baC");
    // An unknown direction leaves the rows in their last order instead of falling back to
    // ascending or to the loaded order.
    outline.sort("sideways", "name");
    EXPECT_EQ(titles(), "baC");
    outline.sort("ascending", "size");
    EXPECT_EQ(titles(), "baC") << "only names sort";
    // Sorting rearranges only the shown rows. The search fills them again from the files as
    // loaded, b, C, a, and the sort is not applied anew.
    outline.searchFiles("");
    EXPECT_EQ(titles(), "bCa") << "a search shows the unsorted order";
}

TEST_F(HideLists, AReusedTitleFieldForgetsThePreviewOfItsEarlierEntry) {
    HideDetailTitleTextField field;
    field.show(entry(0, "first"));
    field.tempPath = "/preview/of/first";
    // Showing the same entry again, as a reload of the row would, must not drop the preview path.
    // Only a different entry clears it, or a reused field would offer the first file's preview
    // under the second one's name.
    field.show(field.entry);
    EXPECT_TRUE(field.tempPath) << "the same entry keeps its copy";
    field.show(entry(1, "second"));
    EXPECT_FALSE(field.tempPath);
}

TEST_F(HideLists, TheHeaderIsFiftyThreePointsHighOnYellow) {
    HideHeadCellView header({0, 0, 320, 20});
    // The header is made 20 points high; waking it sets the height to 53 and leaves the width of
    // 320 alone.
    header.awakeFromNib();
    EXPECT_EQ(header.frame().height(), 53);
    EXPECT_EQ(header.frame().width(), 320);
    EXPECT_EQ(header.layer()->backgroundColor(), platform::Color::yellowColor());
}

}  // namespace
}  // namespace sweepora
