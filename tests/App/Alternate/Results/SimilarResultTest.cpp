#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "App/Alternate/Results/VelmoraCleanSimilarDetailViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/Screens/Clean/Similar/SimilarDetailCollectionViewItem.h"
#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/CollectionView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/Alternate/Results/ResultScreenFixture.h"
#include "tests/App/Screens/Clean/Finders/ListRowsBesideScroller.h"
#include "tests/App/Screens/Clean/Finders/PictureScene.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int similarPhoto = 3;

// Two groups of similar pictures (an original and a smaller copy each).
class AlternateSimilarResultTest : public test::ResultScreenFixture {
protected:
    void SetUp() override {
        folder = ui.root() + "/pictures";
        fs::create_directories(folder);
        for (const auto& [name, seed, width] : pictures())
            ASSERT_TRUE(platform::ImageWriter::write(folder + "/" + name, test::scene(seed, width, width * 3 / 4),
                                                     platform::ImageWriter::Format::png));
        SimilarService::setPath(folder);
        ASSERT_TRUE(open(similarPhoto));
        screen = std::dynamic_pointer_cast<VelmoraCleanSimilarDetailViewController>(result);
        ASSERT_NE(screen, nullptr);
        block = std::dynamic_pointer_cast<SimilarDetailBlockStyleViewController>(
            screen->styles->childrenTabView->children()[0]);
        list = std::dynamic_pointer_cast<SimilarDetailListStyleViewController>(
            screen->styles->childrenTabView->children()[1]);
    }
    // The pictures scanned: name, scene and width.
    virtual std::vector<std::tuple<std::string, int, int>> pictures() const {
        return {{"beach.png", 1, 320}, {"beach small.png", 1, 160}, {"forest.png", 2, 320}, {"forest copy.png", 2, 200}};
    }
    std::shared_ptr<SimilarDetailCollectionViewItem> tile(int index) {
        return std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(block->collectionView.lock()->item({0, index}));
    }

    std::string folder;
    std::shared_ptr<VelmoraCleanSimilarDetailViewController> screen;
    std::shared_ptr<SimilarDetailBlockStyleViewController> block;
    std::shared_ptr<SimilarDetailListStyleViewController> list;
};

// The first group is current in the grid with no search or sort on show; a tile's tick reaches the
// model through this screen's window and refreshes its boxes; the list shows the same tick; the
// clean removes the ticked pictures and regroups, and the next visit starts at the first group with
// the selection said again.
TEST_F(AlternateSimilarResultTest, GridTickListAndCleanRegroup) {
    ASSERT_EQ(categories().size(), 2u);
    EXPECT_TRUE(result->searchField.lock()->isHidden());
    EXPECT_TRUE(result->sortBtn.lock()->isHidden());
    click(result->leftCategoryBtn.lock());
    if (result->leftCategoryBtn.lock()->state() != 0) click(result->leftCategoryBtn.lock());
    ASSERT_EQ(block->collectionView.lock()->numberOfItems(0), 2);
    // The grid stands on this skin's page colour, as the rest of its result screens do.
    EXPECT_EQ(block->view()->layer()->backgroundColor(), UIInfo::nsColor("clean_main_bg_color"));
    const auto first = tile(0);
    ASSERT_NE(first, nullptr);
    const auto ticked = first->info;
    platform::EventSimulator::click(*first->checkBtn.lock());
    drainMain();
    EXPECT_EQ(ticked->state, 1);
    EXPECT_EQ(categories()[static_cast<std::size_t>(result->categoryTableDD->filterCategories[0].finder)].state, -1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);
    EXPECT_EQ(result->rightDetailBtn.lock()->state(), -1);
    // The size of what is ticked shows beside Clean, with the logo above.
    const auto size = result->cleanSizeTextField.lock();
    EXPECT_FALSE(size->isHidden());
    EXPECT_EQ(size->stringValue(), "Selection " + ByteCount::fileText(static_cast<int64_t>(fs::file_size(ticked->url.path()))));
    EXPECT_NE(screen->logoImageView.lock()->image(), nullptr);
    shootResult("AlternateSimilarResult-Block");

    platform::EventSimulator::click(*screen->styles->listBtn.lock());
    drainMain();
    EXPECT_EQ(screen->styles->childrenTabView->selectedTabViewItemIndex(), 1);
    ASSERT_EQ(list->detailOutlineView.lock()->numberOfRows(), 2);
    test::expectRowsBesideTheScroller(*list);
    shootResult("AlternateSimilarResult-List");

    const std::string gone = ticked->url.path();
    ASSERT_TRUE(cleanAndWait());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(fs::exists(gone));
    // The group left with one picture is no group any more.
    ASSERT_EQ(categories().size(), 1u);
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), 0);
    EXPECT_TRUE(size->isHidden()) << "after a clean no size shows any more";
    result->SwitchLanguage();
    EXPECT_TRUE(size->isHidden()) << "a change of language shows what it showed";

    result->setCurrentCategoryIndex(-1);
    result->viewDidDisappear();
    result->viewWillAppear();
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(list->detailOutlineView.lock()->numberOfRows(), 2);
    // The next visit, maybe to another scan's pictures, says the selection again.
    EXPECT_FALSE(size->isHidden());
    EXPECT_EQ(size->stringValue().rfind("Selection ", 0), 0u) << size->stringValue();
}

// A third group of three pictures, which keeps two after one is cleaned.
class AlternateSimilarThreeGroupsTest : public AlternateSimilarResultTest {
protected:
    std::vector<std::tuple<std::string, int, int>> pictures() const override {
        auto all = AlternateSimilarResultTest::pictures();
        for (const auto& picture : std::vector<std::tuple<std::string, int, int>>{
                 {"lake.png", 3, 320}, {"lake small.png", 3, 160}, {"lake copy.png", 3, 240}})
            all.push_back(picture);
        return all;
    }
};

// The groups are numbered anew by a clean, so the first group is current after it, even when the
// row that was current is still in the list.
TEST_F(AlternateSimilarThreeGroupsTest, AfterACleanTheFirstGroupIsCurrent) {
    ASSERT_EQ(categories().size(), 3u);
    click(result->leftCategoryBtn.lock());
    if (result->leftCategoryBtn.lock()->state() != 0) click(result->leftCategoryBtn.lock());
    const auto& shown = result->categoryTableDD->filterCategories;
    const auto lake = std::find_if(shown.begin(), shown.end(), [](const CategoryInfo& group) { return group.details.size() == 3; });
    ASSERT_NE(lake, shown.end());
    const int lakeRow = static_cast<int>(lake - shown.begin());
    result->categoryTableDD->categoryClickEvent(lakeRow);
    drainMain();
    platform::EventSimulator::click(*tile(0)->checkBtn.lock());
    drainMain();
    const int other = lakeRow == 1 ? 2 : 1;
    result->categoryTableDD->categoryClickEvent(other);
    ASSERT_EQ(result->currentCategoryIndex(), other);

    ASSERT_TRUE(cleanAndWait());
    ASSERT_EQ(result->categoryTableDD->filterCategories.size(), 3u) << "the lake keeps two pictures";
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(result->categoryTableView.lock()->selectedRow(), 0);
}

}  // namespace
}  // namespace sweepora
