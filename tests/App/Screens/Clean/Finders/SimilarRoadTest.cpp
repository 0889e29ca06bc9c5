#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailCollectionItemDD.h"
#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/CollectionView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/Screens/Clean/Finders/ListRowsBesideScroller.h"
#include "tests/App/Screens/Clean/Finders/PictureScene.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/Shell/Support/TopBarFoldSteps.h"
#include "tests/App/UI/Support/TrackingPlacings.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int similarPhoto = 3;
constexpr int similarTab = 7;

// Two groups of similar pictures (an original and a smaller copy each) and one picture alike none.
class SimilarRoadTest : public test::CleanWindowFixture {
protected:
    void SetUp() override {
        folder = ui.root() + "/pictures";
        fs::create_directories(folder);
        groupA = {put("beach.png", 1, 320, 240), put("beach small.png", 1, 160, 120)};
        groupB = {put("forest.png", 2, 320, 240), put("forest copy.png", 2, 200, 150)};
        put("other.png", 7, 320, 240);
        SimilarService::setPath(folder);
        ASSERT_NE(openFeature(similarPhoto), nullptr);
        const auto page = totalPage();
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
        platform::EventSimulator::click(*page->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
        platform::EventSimulator::click(*page->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == similarTab; }));
        result = std::dynamic_pointer_cast<SimilarDetailViewController>(pages()->child(similarTab));
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return result->categoryTableDD != nullptr; }));
        block = std::dynamic_pointer_cast<SimilarDetailBlockStyleViewController>(
            result->styles->childrenTabView->children()[0]);
        list = std::dynamic_pointer_cast<SimilarDetailListStyleViewController>(
            result->styles->childrenTabView->children()[1]);
    }
    std::string put(const std::string& name, int seed, int width, int height) {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(
            platform::ImageWriter::write(path, test::scene(seed, width, height), platform::ImageWriter::Format::png));
        return path;
    }
    const std::vector<CategoryInfo>& groups() { return link()->featureInfo()->categoryInfo; }
    std::shared_ptr<SimilarDetailCollectionViewItem> gridItem(int index) {
        return std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(block->collectionView.lock()->item({0, index}));
    }
    std::shared_ptr<SimilarListCellView> listRow(int row) {
        return std::dynamic_pointer_cast<SimilarListCellView>(list->detailOutlineView.lock()->viewAt(0, row, true));
    }
    // Until every thumbnail in view is decoded.
    void waitForThumbnails() {
        ASSERT_TRUE(pumpUntil([&] {
            const auto grid = block->collectionView.lock();
            for (int i = 0; i < grid->numberOfItems(0); ++i)
                if (const auto item = gridItem(i))
                    if (const auto picture = item->imageViews.lock();
                        !picture->image() || picture->image()->kind() != platform::Image::Kind::bitmap)
                        return false;
            return true;
        }));
    }
    std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }

    std::string folder;
    std::vector<std::string> groupA, groupB;
    std::shared_ptr<SimilarDetailViewController> result;
    std::shared_ptr<SimilarDetailBlockStyleViewController> block;
    std::shared_ptr<SimilarDetailListStyleViewController> list;
};

// The groups, both styles, ticks from either style into the model, a search by group title, and a
// clean that removes what was ticked and regroups what is left.
TEST_F(SimilarRoadTest, GroupsStylesTicksSearchAndClean) {
    ASSERT_EQ(groups().size(), 2u);
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 2);
    // The header names the feature, not the group: its row does.
    EXPECT_EQ(text(result->featureTextField), "Similar Photo");
    EXPECT_EQ(result->detailNameTextField.lock(), nullptr);
    const auto grid = block->collectionView.lock();
    ASSERT_EQ(grid->numberOfItems(0), 2);
    waitForThumbnails();
    ASSERT_NE(gridItem(0), nullptr);
    EXPECT_EQ(gridItem(0)->imageViews.lock()->image()->kind(), platform::Image::Kind::bitmap);
    shoot("SimilarResult-Block");

    // A tick in the grid: the picture, its group and the left box follow.
    const auto first = gridItem(0);
    const auto ticked = first->info;
    platform::EventSimulator::click(*first->checkBtn.lock());
    drainMain();
    EXPECT_EQ(ticked->state, 1);
    const auto& shown =
        result->categoryTableDD->filterCategories[static_cast<std::size_t>(result->currentCategoryIndex())];
    EXPECT_EQ(groups()[static_cast<std::size_t>(shown.finder)].state, -1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(ticked->size));

    // The list style shows the same group with that tick; a tick there reaches the model too.
    platform::EventSimulator::click(*result->styles->listBtn.lock());
    drainMain();
    EXPECT_EQ(result->styles->childrenTabView->selectedTabViewItemIndex(), 1);
    ASSERT_EQ(list->detailOutlineView.lock()->numberOfRows(), 2);
    int other = -1;
    for (int row = 0; row < 2; ++row) {
        const auto cell = listRow(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->checkBtn.lock()->state(), cell->info == ticked ? 1 : 0);
        if (cell->info != ticked) other = row;
    }
    ASSERT_GE(other, 0);
    test::expectRowsBesideTheScroller(*list);
    const auto second = listRow(other)->info;
    platform::EventSimulator::click(*listRow(other)->checkBtn.lock());
    drainMain();
    EXPECT_EQ(second->state, 1);
    EXPECT_EQ(groups()[static_cast<std::size_t>(shown.finder)].state, 1);
    shoot("SimilarResult-List");

    // Search keeps whole groups by title.
    const auto search = result->searchField.lock();
    search->setStringValue("FOREST");
    result->searchKeyAction();
    ASSERT_EQ(result->categoryTableDD->filterCategories.size(), 1u);
    EXPECT_EQ(result->categoryTableDD->filterCategories[0].details.size(), 2u);
    // Nothing of a shown group is hidden, so its box ticks it during the search.
    const int64_t forest = result->categoryTableDD->filterCategories[0].finder;
    const int64_t forestBefore = groups()[static_cast<std::size_t>(forest)].state;
    CheckBtn groupBox;
    groupBox.setState(forestBefore == 1 ? 0 : 1);
    result->leftCategoryClickAction(groupBox, 0);
    EXPECT_EQ(groups()[static_cast<std::size_t>(forest)].state, forestBefore == 1 ? 0 : 1);
    groupBox.setState(forestBefore == 1 ? 1 : 0);
    result->leftCategoryClickAction(groupBox, 0);
    EXPECT_EQ(groups()[static_cast<std::size_t>(forest)].state, forestBefore == 1 ? 1 : 0);
    // A search that matches nothing leaves no group current: the left select-all ticks nothing.
    search->setStringValue("no such group");
    result->searchKeyAction();
    const auto pictureStates = [&] {
        std::vector<int64_t> states;
        for (const auto& group : groups())
            for (const auto& picture : group.details) states.push_back(picture->state);
        return states;
    };
    const auto before = pictureStates();
    const auto all = result->leftCategoryBtn.lock();
    all->setState(1);
    result->leftCategoryAction();
    EXPECT_EQ(all->state(), 0);
    EXPECT_EQ(pictureStates(), before) << "no picture of a hidden group is ticked";
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableDD->filterCategories.size(), 2u);

    // Clean the ticked group's two pictures: its group goes, the other stays.
    const std::string goneA = ticked->url.path(), goneB = second->url.path();
    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(goneA));
    EXPECT_FALSE(fs::exists(goneB));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(ticked->size + second->size));
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(groups()[0].finder, 0);
    EXPECT_EQ(groups()[0].size, groups()[0].details[0]->size + groups()[0].details[1]->size);
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 1);
    EXPECT_EQ(list->detailOutlineView.lock()->numberOfRows(), 2);
    platform::EventSimulator::click(*result->styles->blockBtn.lock());
    drainMain();
    waitForThumbnails();
    shoot("SimilarResult-Cleaned");
}

// While the screen shows, the window's top bar folds away and the search field comes once the fold
// is done (half a second, step by step on the test's clock); Back gives the bar back at once. A
// return, a change of look or of language starts from the first group again in the style chosen last;
// with a search that matches nothing, an appearance change leaves no group current. An appearance
// change hides the search field and shows it again.
TEST_F(SimilarRoadTest, TheScreenFoldsTheTopBarAndAReturnStartsFromTheFirstGroup) {
    ASSERT_TRUE(pumpUntil([&] { return topBarState() == "folded" && !result->searchField.lock()->isHidden(); }));
    test::expectFoldsTheTopBarOverHalfASecond(*result, result->searchField.lock());

    const auto table = result->categoryTableView.lock();
    table->selectRowIndexes({1}, false);
    result->categoryTableDD->shouldSelectRow(*table, 1);
    platform::EventSimulator::click(*result->styles->listBtn.lock());
    drainMain();
    ASSERT_EQ(result->currentCategoryIndex(), 1);
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    EXPECT_EQ(topBarState(), "shown") << "the top bar is back with the scan page";
    EXPECT_EQ(pages()->view()->superview()->frame().height(),
              window->contentView()->bounds().height() - CleanRootViewController::topBarHeight);

    platform::EventSimulator::click(*totalPage()->scanBtn.lock());  // View
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == similarTab; }));
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(result->styles->childrenTabView->selectedTabViewItemIndex(), 1) << "the style chosen last stays";
    const auto& first = result->categoryTableDD->filterCategories[0].details;
    ASSERT_NE(listRow(0), nullptr);
    EXPECT_NE(std::find(first.begin(), first.end(), listRow(0)->info), first.end()) << "the first group's pictures";

    // So do a change of look and a change of language.
    result->categoryTableDD->shouldSelectRow(*table, 1);
    AppearanceRestyle::restylePage(*result, true);
    drainMain();
    EXPECT_EQ(result->currentCategoryIndex(), 0) << "a change of look starts from the first group";
    EXPECT_EQ(table->selectedRow(), 0);
    ASSERT_NE(listRow(0), nullptr);
    EXPECT_NE(std::find(first.begin(), first.end(), listRow(0)->info), first.end()) << "the first group's pictures";
    result->categoryTableDD->shouldSelectRow(*table, 1);
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(table->selectedRow(), 0);
    SwitchLanguageService::changeLanguage("en");
    drainMain();

    const auto search = result->searchField.lock();
    result->viewWillAppear();
    EXPECT_TRUE(search->isHidden());
    result->setDrakTopShadowView();
    drainMain();
    EXPECT_FALSE(search->isHidden());
    search->setStringValue("no such group");
    result->searchKeyAction();
    AppearanceRestyle::restylePage(*result, true);
    drainMain();
    EXPECT_EQ(result->currentCategoryIndex(), -1) << "an appearance change with no group listed";
    EXPECT_EQ(table->selectedRow(), -1);
    result->beginAppearance(false);
    result->beginAppearance(true);
    EXPECT_EQ(result->currentCategoryIndex(), -1) << "a return with no group listed";
    EXPECT_EQ(table->selectedRow(), -1);
}

// The grid shows a group's pictures in the order the group holds them, whatever their names, and
// a tick on an item reaches the picture it shows.
TEST_F(SimilarRoadTest, TheGridShowsAGroupInTheOrderItHoldsItsPictures) {
    const auto& shown =
        result->categoryTableDD->filterCategories[static_cast<std::size_t>(result->currentCategoryIndex())];
    auto& pictures = link()->featureInfo()->categoryInfo[static_cast<std::size_t>(shown.finder)].details;
    ASSERT_EQ(pictures.size(), 2u);
    // Names falling, the order a sort by name would undo.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a->title > b->title; });
    result->categoryTableDD->reloadCategory(groups());
    result->reloadDetailOutlineView();
    drainMain();
    ASSERT_EQ(block->collectionView.lock()->numberOfItems(0), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(gridItem(i), nullptr) << i;
        EXPECT_EQ(gridItem(i)->info, pictures[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(text(gridItem(i)->titleTextField), TextCut::shortened(pictures[static_cast<std::size_t>(i)]->title, 14));
    }
    platform::EventSimulator::click(*gridItem(0)->checkBtn.lock());
    drainMain();
    EXPECT_EQ(pictures[0]->state, 1);
    EXPECT_EQ(pictures[1]->state, 0);
}

// A click on a picture of the grid previews it, also where the magnifier shows while the pointer
// is over it, as the list style's eye does.
TEST_F(SimilarRoadTest, AClickOnAGridPicturePreviewsIt) {
    const auto item = gridItem(0);
    ASSERT_NE(item, nullptr);
    const auto picture = item->imageViews.lock();
    auto& panel = platform::PreviewPanel::shared();
    panel.orderOut();
    platform::EventSimulator::hover(*picture);
    ASSERT_FALSE(picture->moveBG.lock()->isHidden()) << "the magnifier shows under the pointer";
    platform::EventSimulator::click(*picture);
    EXPECT_TRUE(panel.isVisible());
    ASSERT_TRUE(panel.currentItem());
    EXPECT_EQ(panel.currentItem()->path(), picture->path);
    panel.orderOut();
}

// From the confirmation to the end of a clean the pictures' boxes are off; a file named like a
// picture that is none gets no thumbnail.
TEST_F(SimilarRoadTest, TicksDisabledWhileCleaningAndThumbnailsOfBrokenFilesArePlaceholders) {
    // A file named like a picture that is not one, and a huge picture header: placeholders.
    std::ofstream(folder + "/broken.png") << "not a picture at all";
    Thumbnails::clear();
    std::shared_ptr<platform::Image> got = platform::Image::named("Off");
    bool answered = false;
    Thumbnails::request(folder + "/broken.png", {100, 100}, 1, [&](std::shared_ptr<platform::Image> image) {
        got = image;
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(got, nullptr);

    result->leftCategoryBtn.lock()->setState(1);
    result->leftCategoryAction();
    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(result->session().isBusy());
    EXPECT_FALSE(block->ticksEnabled);
    if (const auto item = gridItem(0)) {
        EXPECT_FALSE(item->checkBtn.lock()->isEnabled());
    }
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_TRUE(block->ticksEnabled);
    for (const auto& path : groupA) EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(groups().empty());
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 0);
    EXPECT_EQ(block->collectionView.lock()->numberOfItems(0), 0);
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

class OtherWindow : public CleanWindowControllerProtocol {
public:
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    std::optional<FeatureInfo>& featureInfo() override { return feature; }
    ModuleInfoPtr& modelInfo() override { return module; }
    std::optional<FeatureInfo> feature;
    ModuleInfoPtr module = std::make_shared<ModuleInfo>();
};

// The list style hosted by a screen of another kind (as the other skin's): its ticks reach the
// window of the nearest page that holds one.
TEST_F(SimilarRoadTest, TheListStyleTicksTheModelOfTheWindowItIsGiven) {
    auto other = std::make_shared<OtherWindow>();
    other->feature = *link()->featureInfo();
    auto hosted = std::make_shared<SimilarDetailListStyleViewController>();
    int refreshed = 0;
    hosted->attach([other] { return other; }, [&refreshed] { ++refreshed; });
    hosted->view();
    auto groupsList = std::make_shared<SimilarDetailCategoryDD>(other->feature->categoryInfo, "cell",
                                                                std::weak_ptr<DetailCategoryDDProtocol>());
    groupsList->reloadCategory(other->feature->categoryInfo);
    hosted->setCategoryDD(groupsList);
    hosted->setCurrentCategory(1);
    const auto outline = hosted->detailOutlineView.lock();
    ASSERT_EQ(outline->numberOfRows(), 2);
    const auto cell = std::dynamic_pointer_cast<SimilarListCellView>(outline->viewAt(0, 1, true));
    ASSERT_NE(cell, nullptr);
    cell->checkBtn.lock()->setState(1);
    cell->clicked(*cell->checkBtn.lock());
    EXPECT_EQ(cell->info->state, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(other->feature->categoryInfo[1].state, -1);
    // The picture the row shows, not the one at the row's number in the group.
    const auto& stored = other->feature->categoryInfo[1].details;
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const DetailInfoPtr& p) { return p->state == 1; }), 1);
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// A grid picture tracks the bounds of each placing in a window.
TEST(SimilarGridPicture, TracksTheBoundsOfEachPlacing) {
    test::expectATrackingRectangleForEachPlacing(std::make_shared<SimilarBlockImageView>(platform::Rect{10, 44, 125, 105}));
}

// A list row made wider, as a larger window makes it, widens its name and path; its date, size and
// buttons keep their distance to the row's right edge.
TEST(SimilarListRow, AWiderRowKeepsItsDateSizeAndButtonsAtTheRightEdge) {
    auto table = platform::TableView::make({0, 0, 560, 200});
    SimilarListCellView::registerIn(*table, "row");
    const auto row = std::dynamic_pointer_cast<SimilarListCellView>(table->makeView("row"));
    ASSERT_NE(row, nullptr);
    const std::vector<std::shared_ptr<platform::View>> right{row->dateTextField.lock(), row->sizeTextField.lock(),
                                                             row->viewBtn.lock(), row->openBtn.lock()};
    std::vector<double> fromEdge;
    for (const auto& view : right) fromEdge.push_back(row->bounds().maxX() - view->frame().maxX());
    const double name = row->titleTextField.lock()->frame().width();
    row->setFrameSize({row->frame().width() + 300, row->frame().height()});
    for (std::size_t i = 0; i < right.size(); ++i)
        EXPECT_DOUBLE_EQ(row->bounds().maxX() - right[i]->frame().maxX(), fromEdge[i]) << i;
    EXPECT_DOUBLE_EQ(row->titleTextField.lock()->frame().width(), name + 300);
    EXPECT_DOUBLE_EQ(row->pathTextField.lock()->frame().width(), name + 300);
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// A wider window keeps the grid and list buttons at the right of the pane's heading, as it does the
// Clean button below.
TEST_F(SimilarRoadTest, TheStyleButtonsKeepToTheRightOfAWiderWindow) {
    const auto blockBtn = result->styles->blockBtn.lock(), listBtn = result->styles->listBtn.lock();
    const auto heading = blockBtn->superview();
    const double headingWidth = heading->bounds().width();
    const double blockFromEdge = heading->bounds().maxX() - blockBtn->frame().maxX();
    const double listFromEdge = heading->bounds().maxX() - listBtn->frame().maxX();
    window->setContentSize({window->frame().width() + 300, window->frame().height()});
    drainMain();
    ASSERT_GT(heading->bounds().width(), headingWidth) << "the heading widens with its window";
    EXPECT_DOUBLE_EQ(heading->bounds().maxX() - blockBtn->frame().maxX(), blockFromEdge);
    EXPECT_DOUBLE_EQ(heading->bounds().maxX() - listBtn->frame().maxX(), listFromEdge);
}

}  // namespace
}  // namespace sweepora
