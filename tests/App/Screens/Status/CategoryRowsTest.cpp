/*
 * Checks how the rows of the status page's category list stand for modules: which module a row
 * maps to, what size it shows, and what a click or a selection reports. The fixture fills the
 * shared module list with known sizes and joins a table to its source; the source then builds
 * cells from its own categories and from the sizes summed over the mapped module. A test has to
 * reload the source before the table, or there are no rows.
 */
#include <gtest/gtest.h>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Screens/Status/Common/SystemStatusCategoryDD.h"
#include "App/Screens/Status/Common/SystemStatusCellView.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Screens/Status/StatusScreensFixture.h"

namespace sweepora::test {
namespace {

class CategoryRowsTest : public StatusScreensFixture {
protected:
    // The shared list is copied before the body overwrites it, and the destructor puts the copy
    // back, so other tests find their modules unchanged.
    CategoryRowsTest() : kept(AppModuleService::appModules()) {
        auto& modules = AppModuleService::appModules();
        // Twelve modules give the valid indexes 0 to 11, which makes 12 and -1 the nearest ones
        // outside.
        modules.assign(12, Module{});
        // Module 2 (rows 0 and 8 on) has two categories, module 8 (row 5) none.
        modules[2].categories = std::vector<Category>{{.size = 999'000'000}, {.size = 800'000}};
        modules[3].categories = std::vector<Category>{{.size = 1'000}};
        table->addTableColumn(platform::TableColumn::make("rows", 520));
        SystemStatusCategoryDD::registerCell(*table);
        table->setDataSource(source);
        table->setDelegate(source);
    }
    ~CategoryRowsTest() override { AppModuleService::appModules() = kept; }

    std::shared_ptr<SystemStatusCellView> row(int r) {
        return std::dynamic_pointer_cast<SystemStatusCellView>(source->viewFor(*table, nullptr, r));
    }

    std::vector<Module> kept;
    std::vector<int> selected;
    std::shared_ptr<platform::TableView> table = platform::TableView::make({{0, 0}, {520, 500}});
    // State 1 stands for a measured category and 0 for one still being measured, so the two rows
    // cover both looks of a cell.
    std::shared_ptr<SystemStatusCategoryDD> source = std::make_shared<SystemStatusCategoryDD>(
        std::vector<Category>{{.title = "Cleaner", .description = "System junk", .state = 1},
                              {.title = "Privacy", .description = "Traces", .state = 0}},
        [this](int r) { selected.push_back(r); });
};

TEST_F(CategoryRowsTest, RowsShowTheModuleTheyStandForOnceReloaded) {
    // The categories given to the constructor are not rows yet; they count only once the source's
    // own reloadData() has been called.
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(), 0);
    source->reloadData(source->categories);
    table->reloadData();
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_DOUBLE_EQ(source->heightOfRow(*table, 0), 50);
    // Two categories fill rows 0 and 1, so row 2 is the first past the end and gets no view.
    EXPECT_EQ(source->viewFor(*table, nullptr, 2), nullptr);

    std::vector<int> reviewed;
    source->selectEvent = [&](int module) { reviewed.push_back(module); };
    const auto done = row(0);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->categoryTitle.lock()->stringValue(), "Cleaner");
    EXPECT_EQ(done->categoryDescription.lock()->stringValue(), "System junk");
    // 999.8 MB is longer than six characters.
    EXPECT_EQ(done->categorySize.lock()->stringValue(), "999.8 ...");
    EXPECT_FALSE(done->categoryReviewBtn.lock()->isHidden());
    EXPECT_TRUE(done->progressIndicator.lock()->isHidden());
    done->categoryReviewBtn.lock()->performClick();
    // The button reports the module, 2, not the row, 0.
    EXPECT_EQ(reviewed, std::vector<int>{2});

    // Still being measured: a spinner instead of the size and the button.
    const auto measuring = row(1);
    EXPECT_EQ(measuring->moduleIndex, 3);
    // The size is filled in even while it is hidden, so hiding the field is all that separates the
    // two looks.
    EXPECT_EQ(measuring->categorySize.lock()->stringValue(), "1 KB");
    EXPECT_TRUE(measuring->categorySize.lock()->isHidden());
    EXPECT_TRUE(measuring->categoryReviewBtn.lock()->isHidden());
    EXPECT_FALSE(measuring->progressIndicator.lock()->isHidden());
    EXPECT_TRUE(measuring->progressIndicator.lock()->isAnimating());

    EXPECT_TRUE(source->shouldSelectRow(*table, 1));
    // Selecting passes on the row number, 1, whereas the review button passes on a module.
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(CategoryRowsTest, RowsMapToModulesAndModulesSumTheirCategories) {
    // The modules are not consecutive: 5 and 9 are skipped. A row past the eight known ones, such
    // as 8 or 40, falls back to module 2.
    const std::vector<std::pair<int, int>> rows{{0, 2}, {1, 3}, {2, 4}, {3, 6}, {4, 7}, {5, 8}, {6, 10}, {7, 11}, {8, 2}, {40, 2}};
    for (const auto& [r, module] : rows) EXPECT_EQ(SystemStatusCategoryDD::moduleIndex(r), module) << r;
    EXPECT_EQ(SystemStatusCategoryDD::calculate(2), 999'800'000);
    // A module without categories sums to 0, and so does an index outside the list, instead of
    // being read.
    EXPECT_EQ(SystemStatusCategoryDD::calculate(8), 0);
    EXPECT_EQ(SystemStatusCategoryDD::calculate(12), 0);
    EXPECT_EQ(SystemStatusCategoryDD::calculate(-1), 0);
}

}  // namespace
}  // namespace sweepora::test
