#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Screens/Earlier/ExtensionListViews.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Workspace.h"
#include "tests/App/UI/Support/HeldIcon.h"
#include "tests/App/UI/Support/UiFixture.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using testing::ElementsAre;

// The description repeats the title, so a search word found in one is found in the other too;
// "system" picks out one of two sample categories whichever field is searched.
Category category(const std::string& title, int64_t size, std::string image = "Junk_Logo") {
    Category made;
    made.title = title;
    made.description = "about " + title;
    made.size = size;
    made.image = std::move(image);
    return made;
}

// Size and date are the same for every item, so rows differ only by path and name. The pointer is
// shared with the list, and a test may still set the icon before handing it over.
FolderInfoPtr item(const std::string& path, const std::string& name) {
    FolderInfoFields fields;
    fields.name = name;
    fields.size = 2048;
    fields.url = platform::URL::fileURLWithPath(path);
    fields.date = platform::Date{} + std::chrono::seconds(1551967500);
    return FolderInfo::make(std::move(fields));
}

class ExtensionListViewsTest : public testing::Test {
protected:
    ExtensionListViewsTest() { ui.useShippedResources(); }
    // The modal host is shared by the whole process and keeps the questions it was asked. Without
    // the reset, one test's questions would show up in another's exact list. The body runs before
    // the ui member is destroyed.
    ~ExtensionListViewsTest() override { platform::ModalHost::shared().reset(); }
    test::UiFixture ui;
};

TEST_F(ExtensionListViewsTest, CategoryRowsShowIconAndSizeOfTheShownList) {
    std::vector<int> chosen;
    ExtensionCategoryDD list({category("User Autostart", 3000), category("System Autostart", 10)},
                             [&](int row) { chosen.push_back(row); });
    platform::TableView table;
    ExtensionCategoryCellView::registerIn(table, ExtensionCategoryDD::cellIdentifier);
    // Nothing is listed until the first search: the rows come from filterFiles, not from the
    // categories passed in.
    EXPECT_EQ(list.numberOfRows(table), 0);
    list.searchFiles("system");
    ASSERT_EQ(list.numberOfRows(table), 1);
    auto cell = std::dynamic_pointer_cast<ExtensionCategoryCellView>(list.viewFor(table, nullptr, 0));
    ASSERT_NE(cell, nullptr);
    // Title and description stay blank although the category carries both; only the size is filled
    // in.
    EXPECT_EQ(cell->categoryTitle.lock()->stringValue(), "");
    EXPECT_EQ(cell->categoryDescription.lock()->stringValue(), "");
    EXPECT_FALSE(cell->categorySize.lock()->stringValue().empty());
    // Row 1 exists among the two categories given but not in the filtered list, so it gets no
    // cell.
    EXPECT_EQ(list.viewFor(table, nullptr, 1), nullptr);
    list.searchFiles("");
    // Ascending by size puts 10 before 3000, the reverse of the order the list was built in.
    list.sort("ascending", "size");
    EXPECT_EQ(list.filterFiles.front().title, "System Autostart");
    EXPECT_TRUE(list.shouldSelectRow(table, 1));
    EXPECT_THAT(chosen, ElementsAre(1));
    EXPECT_EQ(list.heightOfRow(table, 0), 69);
}

TEST_F(ExtensionListViewsTest, ItemRowsShortenFlagTheDisplayFoldersAndDateTheItem) {
    // One character over the limit: 41 letters are shown as 40 and "...", while the tool tip keeps
    // all 41.
    const std::string longName(41, 'n');
    ExtensionDetailDD list(
        {item("/Library/Foo Display/a.plugin", longName), item("/Library/Foo/b.plugin", "b.plugin")});
    auto outline = platform::OutlineView::make({0, 0, 560, 300});
    outline->addTableColumn(platform::TableColumn::make("file", 560));
    ExtensionDetailCellView::registerIn(*outline, ExtensionDetailDD::cellIdentifier);
    list.searchFiles("");
    auto first = std::dynamic_pointer_cast<ExtensionDetailCellView>(list.viewFor(*outline, nullptr, list.filterFiles[0]));
    auto second = std::dynamic_pointer_cast<ExtensionDetailCellView>(list.viewFor(*outline, nullptr, list.filterFiles[1]));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->categoryTitle.lock()->stringValue(), std::string(40, 'n') + "...");
    EXPECT_EQ(first->categoryTitle.lock()->toolTip, longName);
    EXPECT_EQ(first->isHiddenOrShow, 0);
    EXPECT_EQ(second->isHiddenOrShow, 1);
    // The button's picture is chosen at drawing time from isHiddenOrShow: 0 gives
    // ExtensionUnSelect, 1 gives ExtensionSelect.
    first->viewWillDraw();
    second->viewWillDraw();
    // Checked first because two missing images would also compare equal on the next line.
    ASSERT_NE(first->moveBtn.lock()->image(), nullptr);
    EXPECT_EQ(first->moveBtn.lock()->image(), platform::Image::named("ExtensionUnSelect"));
    EXPECT_EQ(second->moveBtn.lock()->image(), platform::Image::named("ExtensionSelect"));
    EXPECT_TRUE(first->watchFileBtn.lock()->isHidden());
    first->mouseEntered({});
    EXPECT_FALSE(first->watchFileBtn.lock()->isHidden());
    first->mouseExited({});
    EXPECT_TRUE(first->watchFileBtn.lock()->isHidden());
    // Only the length, 16 characters, is compared, so the result does not hang on the machine's
    // time zone.
    EXPECT_EQ(second->categoryDate.lock()->stringValue().size(), std::string("2019-03-07 14:05").size());
    // A plain search for the word Display would fail the first folder, which must give 1; a match
    // on the whole ending would miss "Foo Displays", which must give 0.
    for (const auto& [folder, flag] : std::vector<std::pair<std::string, int>>{
             {"/Library/Display/x", 1}, {"/Library/Foo Displays/x", 0}, {"/Library/Foo/x", 1}})
        EXPECT_EQ(ExtensionDetailDD::displayFlag(platform::URL::fileURLWithPath(folder)), flag) << folder;
    EXPECT_EQ(list.viewFor(*outline, nullptr, nullptr), nullptr);
}

// Category and item rows alike show a file's icon as it comes, the row's own picture meanwhile.
TEST_F(ExtensionListViewsTest, RowsShowAFilesIconAsItComes) {
    platform::TableView table;
    ExtensionCategoryCellView::registerIn(table, ExtensionCategoryDD::cellIdentifier);
    auto outline = platform::OutlineView::make({0, 0, 560, 300});
    outline->addTableColumn(platform::TableColumn::make("file", 560));
    ExtensionDetailCellView::registerIn(*outline, ExtensionDetailDD::cellIdentifier);
    // Keeps the image view alive by itself: the list and the cell pointer are local to each show
    // function, and the cell hands out its image only through a weak reference.
    std::shared_ptr<platform::ImageView> shown;
    struct Case {
        std::function<std::shared_ptr<platform::ImageView>(const std::string& path)> show;
        std::string fallback;
    };
    const Case cases[] = {
        {[&](const std::string& path) {
             auto row = category("User Autostart", 3000, "File");
             row.realImage = ImageRef::iconForFile(path);
             ExtensionCategoryDD list({row}, [](int) {});
             list.searchFiles("");
             const auto cell = std::dynamic_pointer_cast<ExtensionCategoryCellView>(list.viewFor(table, nullptr, 0));
             return cell ? cell->categoryImage.lock() : nullptr;
         },
         "File"},
        {[&](const std::string& path) {
             auto file = item(path, "entry");
             file->icon = ImageRef::iconForFile(path);
             ExtensionDetailDD list({file});
             list.searchFiles("");
             const auto cell =
                 std::dynamic_pointer_cast<ExtensionDetailCellView>(list.viewFor(*outline, nullptr, list.filterFiles[0]));
             return cell ? cell->categoryImage.lock() : nullptr;
         },
         ""},
    };
    testsupport::TempDir dir;
    for (const auto& [show, fallback] : cases) {
        SCOPED_TRACE(fallback);
        testsupport::HeldIcon held;
        testsupport::expectIconsAsTheyCome(
            held, [&](const std::string& path) { shown = show(path); }, [&] { return shown; }, fallback,
            dir.write("plain.txt", "words"));
    }
}

TEST_F(ExtensionListViewsTest, MoveLeavesTheItemAndRevealSaysWhenItCannot) {
    testsupport::TempDir dir;
    // The space and the percent sign are both escaped in a URL, so a path passed on still encoded
    // would not equal this one.
    const auto path = dir.write("Foo Bar/a%b.plugin", "1");
    ExtensionDetailCellView cell;
    cell.moveFile();  // no item: nothing
    cell.cellPath = platform::URL::fileURLWithPath(path);
    cell.moveFile();
    EXPECT_TRUE(std::filesystem::exists(path));

    std::vector<std::string> shown;
    // Records the path and answers false at once, which is what makes the cell put up its "ERROR"
    // question.
    platform::Workspace::setRevealer([&](const std::string& target, platform::Workspace::Shown done) {
        shown.push_back(target);
        done(false);
    });
    cell.showFolder();
    // The revealer is set for the whole process and captures a local vector by reference, so it
    // must be taken out before this test returns.
    platform::Workspace::setRevealer(nullptr);
    EXPECT_THAT(shown, ElementsAre(path));
    EXPECT_THAT(platform::ModalHost::shared().questions(), ElementsAre("ERROR"));
    // Escapes are decoded once: %20 becomes a space and %25 a percent sign, and the resulting "%b"
    // is left alone.
    EXPECT_EQ(ExtensionDetailCellView::handleString("file:///Library/Foo%20Bar/a%25b.plugin"),
              "/Library/Foo Bar/a%b.plugin");
    EXPECT_EQ(ExtensionDetailCellView::handleString(""), "");
}

}  // namespace
}  // namespace sweepora
