#include <gtest/gtest.h>

#include <filesystem>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/UI/Support/WindowEdges.h"

namespace sweepora {
namespace {

constexpr int systemJunk = 0;

// The result screen of a scanned System Junk with files in its first two categories.
class JunkResultTest : public test::CleanWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NE(openFeature(systemJunk), nullptr);
        write(0, "big.cache", 9000);
        write(0, "small.cache", 1000);
        write(1, "boot.log", 2000);
        const auto page = scanPage();
        page->scanAction();
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
        page->scanAction();
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
        result = resultPage();
        ASSERT_TRUE(pumpUntil([&] { return result->detailOutlineDD != nullptr; }));
    }
    std::vector<std::string> shownTitles() {
        std::vector<std::string> titles;
        const auto outline = result->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row)
            titles.push_back(static_cast<DetailInfo*>(outline->itemAtRow(row).get())->title);
        return titles;
    }
    std::vector<CategoryInfo>& categories() { return link()->featureInfo()->categoryInfo; }
    std::shared_ptr<CheckBtn> categoryBox(int row) {
        auto cell =
            std::dynamic_pointer_cast<DetailCategoryCellView>(result->categoryTableView.lock()->viewAt(0, row, true));
        return cell ? cell->stateBtn.lock() : nullptr;
    }
    std::shared_ptr<SystemJunkDetailViewController> result;
};

TEST_F(JunkResultTest, SearchSortAndTheCategoryBoxes) {
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "small.cache"}));
    // Sort by size, then descending.
    const auto sort = result->sortBtn.lock();
    sort->selectItem(1);
    result->sortByAction();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"small.cache", "big.cache"}));
    sort->selectItem(4);
    result->sortByAction();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "small.cache"}));

    // A search leaves the categories with a matching item, and the right box off for its use.
    const auto search = result->searchField.lock();
    search->setStringValue("LOG");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableDD->filterCategories.size(), 1u);
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"boot.log"});
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    search->setStringValue("nothing at all");
    result->searchKeyAction();
    EXPECT_EQ(result->currentCategoryIndex(), -1);
    EXPECT_TRUE(shownTitles().empty());
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_TRUE(result->rightDetailBtn.lock()->isEnabled());

    // A mixed category box clicked turns the category on and makes it the current one.
    ASSERT_EQ(categories()[0].details.size(), 2u);
    ASSERT_EQ(categories()[1].details.size(), 1u);
    categories()[1].details[0]->state = 0;
    categories()[1].state = 0;
    categories()[0].details[0]->state = 0;
    categories()[0].state = -1;
    result->reloadCategoryTableView();
    result->categoryTableView.lock()->selectRowIndexes({1}, false);
    result->setCurrentCategoryIndex(1);
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(result->categoryTableView.lock()->viewAt(0, 0, true));
    ASSERT_NE(cell, nullptr);
    const auto box = cell->stateBtn.lock();
    box->setState(-1);
    result->leftCategoryClickAction(*box, 0);
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(categories()[0].state, 1);
    for (const auto& item : categories()[0].details) EXPECT_EQ(item->state, 1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);  // the log category is still off
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Selection 10 KB");

    // Back returns to the scan page, which still offers View.
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    EXPECT_EQ(scanPage()->flow().look(), ScanFlow::Look::finished);
}

// A wider window widens the items; the search, the sort and the clean keep to the right edge.
TEST_F(JunkResultTest, AWiderWindowWidensTheItemsAndKeepsTheActionsAtTheRight) {
    using test::fromRightEdge;
    const std::shared_ptr<platform::View> items = result->detailScrollView.lock(), search = result->searchField.lock(),
                                          sort = result->sortBtn.lock(), clean = result->cleanBtn.lock();
    const double itemsWidth = items->frame().width();
    const double searchFromRight = fromRightEdge(*search), sortFromRight = fromRightEdge(*sort);
    const double cleanFromRight = fromRightEdge(*clean);
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height()}});
    EXPECT_EQ(items->frame().width(), itemsWidth + 300);
    EXPECT_EQ(fromRightEdge(*search), searchFromRight);
    EXPECT_EQ(fromRightEdge(*sort), sortFromRight);
    EXPECT_EQ(fromRightEdge(*clean), cleanFromRight);
}

// While a search hides some of a category's items, its box ticks nothing: the clean takes only the
// item the user saw and ticked.
TEST_F(JunkResultTest, ACategoryBoxClickedDuringASearchTicksNothingHidden) {
    const auto everyBox = result->leftCategoryBtn.lock();
    everyBox->setState(0);
    result->leftCategoryAction();
    const std::string big = categories()[0].details[0]->url.path();
    const std::string small = categories()[0].details[1]->url.path();
    const std::string log = categories()[1].details[0]->url.path();
    ASSERT_EQ(std::filesystem::path(big).filename(), "big.cache");

    result->searchField.lock()->setStringValue("big");
    result->searchKeyAction();
    ASSERT_EQ(shownTitles(), std::vector<std::string>{"big.cache"});
    const auto outline = result->detailOutlineView.lock();
    auto row = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, 0, true));
    ASSERT_NE(row, nullptr);
    const auto itemBox = row->checkBtn.lock();
    itemBox->setState(1);
    result->rightDetailClickAction(*itemBox, *categories()[0].details[0], nullptr);
    ASSERT_EQ(categories()[0].state, -1);

    for (const int clicked : {1, 0}) {  // the platform moves a mixed box on, and an on box off
        const auto box = categoryBox(0);
        ASSERT_NE(box, nullptr);
        box->setState(clicked);
        result->leftCategoryClickAction(*box, 0);
        EXPECT_EQ(box->state(), -1);
        EXPECT_EQ(categories()[0].details[1]->state, 0);
        EXPECT_EQ(categories()[0].details[0]->state, 1);
    }

    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(std::filesystem::exists(big));
    EXPECT_TRUE(std::filesystem::exists(small));
    EXPECT_TRUE(std::filesystem::exists(log));
}

}  // namespace
}  // namespace sweepora
