/*
 * Checks a category list by itself: what it shows after a search, a reload or a sort, and how rows
 * and choices map to that shown list. The fixture builds one list of three categories and a table
 * with its kind of cell, and the tests call the list's methods directly, without making it the
 * table's data source. A search fills filterFiles from the full list, a sort reorders it, and row
 * numbers count within it. So a search has to come before anything that asks for a row.
 */
#include <gtest/gtest.h>

#include "App/Screens/Lists/CategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

std::vector<std::string> titles(const CategoryDD& list) {
    std::vector<std::string> shown;
    for (const auto& category : list.filterFiles) shown.push_back(category.title);
    return shown;
}

class CategoryDDTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the table can be used here although it is
    // declared last. Its cells are registered under the name the list itself holds, which ties the
    // two together.
    CategoryDDTest() {
        table->addTableColumn(platform::TableColumn::make("categories", 520));
        CategoryCellView::registerIn(*table, source.cellViewName);
    }
    test::UiFixture ui;
    std::vector<int> chosen;
    CategoryDD source{{{.title = "apps", .size = 30},
                       {.title = "System Caches", .size = 10, .description = "caches", .state = -1},
                       {.title = "Zebra", .size = 20}},
                      [this](int row) { chosen.push_back(row); }};
    std::shared_ptr<platform::TableView> table = platform::TableView::make({{0, 0}, {520, 300}});
};

TEST_F(CategoryDDTest, NothingShowsUntilSearchedOrReloaded) {
    EXPECT_EQ(source.numberOfRows(*table), 0);
    source.searchFiles("");
    EXPECT_EQ(titles(source), (std::vector<std::string>{"apps", "System Caches", "Zebra"}));
}

TEST_F(CategoryDDTest, SearchAndSort) {
    source.searchFiles("CACHE");
    EXPECT_EQ(titles(source), std::vector<std::string>{"System Caches"});
    source.reloadData({{.title = "Photo caches"}, {.title = "Mail"}});
    EXPECT_EQ(titles(source), std::vector<std::string>{"Photo caches"}) << "the search stays in force";

    // Letters of every script match without case; an accent still counts; a byte that is no
    // character (a file name's) matches only itself.
    source.reloadData(
        {{.title = "Écrans"}, {.title = "Ecrans"}, {.title = "ΦΩΤΟ"}, {.title = "Straße"}, {.title = "Raw\xFFName"}});
    using Search = std::pair<std::string, std::vector<std::string>>;
    // Folding maps one character to one character: "STRASSE" does not find "Straße", but the
    // capital ẞ does. In "\xFFname" the n ends the hex escape; a letter from a to f there would be
    // read as part of the number.
    for (const auto& [text, found] : std::vector<Search>{{"éCRAN", {"Écrans"}},
                                                         {"ecran", {"Ecrans"}},
                                                         {"φωτ", {"ΦΩΤΟ"}},
                                                         {"STRASSE", {}},
                                                         {"STRAẞE", {"Straße"}},
                                                         {"\xFFname", {"Raw\xFFName"}},
                                                         {"\xFE", {}}}) {
        source.searchFiles(text);
        EXPECT_EQ(titles(source), found) << text;
    }

    source.reloadData({{.title = "apps", .size = 30}, {.title = "Zebra", .size = 20}, {.title = "b", .size = 10}});
    source.searchFiles("");
    struct Case {
        const char* direction;
        const char* key;
        std::vector<std::string> order;
    };
    // Names compare byte by byte, so capitals come first: Z is 0x5A, a is 0x61, b is 0x62.
    // "Ascending" with a capital is not the word "ascending" and sorts descending.
    for (const auto& [direction, key, order] : std::vector<Case>{{"ascending", "name", {"Zebra", "apps", "b"}},
                                                                 {"Ascending", "name", {"b", "apps", "Zebra"}},
                                                                 {"ascending", "size", {"b", "Zebra", "apps"}},
                                                                 {"descending", "size", {"apps", "Zebra", "b"}},
                                                                 {"ascending", "date", {"apps", "Zebra", "b"}}}) {
        // An empty search puts the given order back, so no case starts from the order the last one
        // left. The "date" case needs this to show that an unknown key moves nothing.
        source.searchFiles("");
        source.sort(direction, key);
        EXPECT_EQ(titles(source), order) << direction << " " << key;
    }
}

TEST_F(CategoryDDTest, RowsAndChoicesFollowTheShownList) {
    source.searchFiles("s");  // "apps", "System Caches"
    const auto cell = std::dynamic_pointer_cast<CategoryCellView>(source.viewFor(*table, nullptr, 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->categoryTitle.lock()->stringValue(), "System Caches");
    EXPECT_EQ(cell->categoryDescription.lock()->stringValue(), "caches");
    EXPECT_EQ(cell->categoryCheck.lock()->state(), -1);
    // The description wraps within 250 points of its left edge; the size stands centred.
    const auto description = cell->categoryDescription.lock()->attributedStringValue().attributes(0).paragraphStyle;
    ASSERT_TRUE(description);
    EXPECT_EQ(description->alignment, platform::TextAlignment::left);
    EXPECT_EQ(description->tailIndent, 250);
    EXPECT_EQ(cell->categorySize.lock()->attributedStringValue().attributes(0).paragraphStyle->alignment,
              platform::TextAlignment::center);
    // Row 2 would be "Zebra" in the full list, but the search left two rows, so the index is past
    // the end.
    EXPECT_EQ(source.viewFor(*table, nullptr, 2), nullptr);
    EXPECT_DOUBLE_EQ(source.heightOfRow(*table, 0), 69);
    EXPECT_TRUE(source.shouldSelectRow(*table, 1));
    EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
}  // namespace sweepora
