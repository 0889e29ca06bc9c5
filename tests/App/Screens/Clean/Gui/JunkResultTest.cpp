#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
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
#include "Platform/AppKit/Qt/QtDialogs.h"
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

    // A search leaves the categories with a matching item.
    const auto search = result->searchField.lock();
    search->setStringValue("LOG");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableDD->filterCategories.size(), 1u);
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"boot.log"});
    search->setStringValue("nothing at all");
    result->searchKeyAction();
    EXPECT_EQ(result->currentCategoryIndex(), -1);
    EXPECT_TRUE(shownTitles().empty());
    search->setStringValue("");
    result->searchKeyAction();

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

// While the screen is shown the window's top bar is put away, the screen taking its room, and the
// logo stands on the screen; back on the scan page the bar is there again, and the next View puts
// it away again.
TEST_F(JunkResultTest, PutsTheTopBarAwayWhileShownAndShowsTheLogo) {
    checkTopBarAndLogo(1, [&] { scanPage()->scanAction(); });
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

// What is said over the items of the shown category; empty when nothing is.
std::string noticeOver(const platform::ScrollView& list) {
    for (const auto& view : list.subviews())
        if (const auto field = std::dynamic_pointer_cast<platform::TextField>(view);
            field && field->identifier == "EmptyListNotice" && !field->isHidden())
            return field->stringValue();
    return "";
}

// The lists of the photo library, the mail and the device backups, scanned with nothing to find:
// each category is off whatever its usual tick, and its empty list says why.
class EmptyResultLists : public test::CleanWindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyResultLists, AFeatureThatFindsNothingSaysSoWithEveryBoxOff) {
    ASSERT_NE(openFeature(GetParam()), nullptr);
    const auto page = scanPage();
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    const auto result = resultPage();
    ASSERT_TRUE(pumpUntil([&] { return result->categoryTableDD != nullptr; }));
    for (const auto& category : link()->featureInfo()->categoryInfo) {
        EXPECT_TRUE(category.details.empty()) << category.title;
        EXPECT_EQ(category.state, 0) << category.title;
    }
    EXPECT_EQ(noticeOver(*result->detailScrollView.lock()), "Nothing of this kind was found.");
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), 0);
    shoot("EmptyResult-" + std::to_string(GetParam()));
}

// iPhoto Junk, Email Junk, iTunes Junk.
INSTANTIATE_TEST_SUITE_P(PhotoMailAndBackups, EmptyResultLists, ::testing::Values(1, 2, 4));

// A category a scan found empty is off while empty and takes its own tick back once a scan fills
// it; a category with items says nothing over them.
TEST_F(JunkResultTest, ACategoryFoundEmptyIsOffUntilAScanFillsIt) {
    constexpr int temporary = 2;  // ticked unless found empty
    EXPECT_TRUE(categories()[temporary].details.empty());
    EXPECT_EQ(categories()[temporary].state, 0);
    const auto list = result->detailScrollView.lock();
    EXPECT_EQ(noticeOver(*list), "");
    result->categoryTableDD->categoryClickEvent(temporary);
    EXPECT_EQ(noticeOver(*list), "Nothing of this kind was found.");
    result->searchField.lock()->setStringValue("big");
    result->searchKeyAction();
    EXPECT_EQ(noticeOver(*list), "") << "a search says nothing of what it hides";

    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    write(temporary, "session.tmp", 100);
    const auto page = scanPage();
    page->flow().rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    ASSERT_EQ(categories()[temporary].details.size(), 1u);
    EXPECT_EQ(categories()[temporary].state, 1);
    EXPECT_EQ(categories()[temporary].details[0]->state, 1);
}

// During a search the right box is the shown items' and ticks them, clicked as a person clicks it;
// the box of every category is off, since it would tick what the search hides, and says why.
TEST_F(JunkResultTest, DuringASearchTheRightBoxTicksWhatIsShownAndTheLeftOneIsOff) {
    const auto everyBox = result->leftCategoryBtn.lock(), shownBox = result->rightDetailBtn.lock();
    everyBox->setState(0);
    result->leftCategoryAction();
    result->searchField.lock()->setStringValue("big");
    result->searchKeyAction();
    ASSERT_EQ(shownTitles(), std::vector<std::string>{"big.cache"});
    EXPECT_FALSE(everyBox->isEnabled());
    EXPECT_EQ(everyBox->toolTip, "Clear the search to tick every category.");
    EXPECT_EQ(result->leftCategorySelectTextField.lock()->toolTip, everyBox->toolTip);
    const auto& big = *categories()[0].details[0];
    const auto& small = *categories()[0].details[1];
    for (const int expected : {1, 0, 1}) {
        EXPECT_TRUE(shownBox->isEnabled());
        shownBox->performClick();
        EXPECT_EQ(big.state, expected);
        EXPECT_EQ(small.state, 0) << "hidden";
        EXPECT_EQ(shownBox->state(), expected) << "the box is the shown items'";
    }
    EXPECT_EQ(categories()[0].state, -1);

    result->searchField.lock()->setStringValue("");
    result->searchKeyAction();
    EXPECT_TRUE(everyBox->isEnabled());
    EXPECT_TRUE(everyBox->toolTip.empty());
    EXPECT_EQ(shownBox->state(), -1) << "the whole category again";
}

// A re-scan lists other items: the search word of the last list is gone when they are viewed.
TEST_F(JunkResultTest, ARescanClearsTheSearch) {
    const auto search = result->searchField.lock();
    search->setStringValue("big");
    result->searchKeyAction();
    ASSERT_EQ(shownTitles(), std::vector<std::string>{"big.cache"});
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    write(0, "new.cache", 500);
    const auto page = scanPage();
    page->flow().rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    EXPECT_TRUE(search->stringValue().empty());
    EXPECT_TRUE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "new.cache", "small.cache"}));
}

// Clean with nothing ticked says so and asks nothing; the confirmation is cancelled by Escape, as
// by its Cancel button.
TEST_F(JunkResultTest, CleanSaysWhenNothingIsTickedAndEscapeCancelsItsQuestion) {
    auto& host = platform::ModalHost::shared();
    const auto everyBox = result->leftCategoryBtn.lock();
    everyBox->setState(0);
    result->leftCategoryAction();
    host.reset();
    result->cleanAction();
    EXPECT_EQ(host.questions(), std::vector<std::string>{"Nothing is ticked"});
    EXPECT_FALSE(result->session().isBusy());

    everyBox->setState(1);
    result->leftCategoryAction();
    host.reset();
    std::string pressed;
    host.setHandler([&](const platform::ModalHost::Request& request) -> std::optional<platform::ModalHost::Answer> {
        std::vector<QPushButton*> buttons;
        const auto box = platform::messageBox(*request.alert, buttons);
        box->show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &escape);
        if (box->clickedButton()) pressed = box->clickedButton()->text().toStdString();
        return std::nullopt;
    });
    result->cleanAction();
    host.reset();
    EXPECT_EQ(pressed, "Cancel");
    EXPECT_FALSE(result->session().isBusy());
    for (const auto& item : categories()[0].details) EXPECT_TRUE(std::filesystem::exists(item->url.path()));
}

}  // namespace
}  // namespace sweepora
