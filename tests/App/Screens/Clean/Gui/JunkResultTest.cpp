#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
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
#include "tests/App/UI/Support/ShownTexts.h"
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
    // The box of the item row titled `title`.
    std::shared_ptr<CheckBtn> itemBox(const std::string& title) {
        const auto outline = result->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row)
            if (static_cast<DetailInfo*>(outline->itemAtRow(row).get())->title == title)
                if (auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true)))
                    return cell->checkBtn.lock();
        return nullptr;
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
    EXPECT_TRUE(result->leftCategoryBtn.lock()->isEnabled());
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

// The sort pop-up's items are in the pop-up look, and its face still names the chosen item.
TEST_F(JunkResultTest, TheSortItemsTakeThePopUpLookAndTheFaceItsChoice) {
    const auto sort = result->sortBtn.lock();
    const auto look = UIUtil::getAttribute(UIInfo::nsMyUI("sortby_button_font"), platform::TextAlignment::left);
    for (std::size_t i = 0; i < sort->numberOfItems(); ++i) {
        const auto item = sort->item(i);
        ASSERT_TRUE(item->attributedTitle.has_value()) << item->title;
        EXPECT_EQ(item->attributedTitle->attributes(0), look) << item->title;
    }
    EXPECT_EQ(sort->attributedTitle().string(), sort->titleOfSelectedItem());
    EXPECT_FALSE(sort->titleOfSelectedItem().empty());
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

// During a search the boxes of this screen tick what the search hides too: a category's box its
// whole category, the box of every category all of them; the right box, which would tick only the
// items shown, takes no clicks.
TEST_F(JunkResultTest, DuringASearchTheCategoryBoxesTickWhatTheSearchHidesAndTheRightBoxIsOff) {
    const auto everyBox = result->leftCategoryBtn.lock(), itemsBox = result->rightDetailBtn.lock();
    everyBox->setState(0);
    result->leftCategoryAction();
    result->searchField.lock()->setStringValue("big");
    result->searchKeyAction();
    ASSERT_EQ(shownTitles(), std::vector<std::string>{"big.cache"});
    EXPECT_FALSE(itemsBox->isEnabled());
    EXPECT_TRUE(everyBox->isEnabled());
    EXPECT_TRUE(everyBox->toolTip.empty());

    const auto box = categoryBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled());
    box->setState(1);
    result->leftCategoryClickAction(*box, 0);
    for (const auto& item : categories()[0].details) EXPECT_EQ(item->state, 1) << item->title;
    EXPECT_EQ(itemsBox->state(), 1) << "the right box shows the whole category";
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Selection 10 KB") << "hidden items count";

    everyBox->setState(1);
    result->leftCategoryAction();
    for (const auto& category : categories())
        for (const auto& item : category.details) EXPECT_EQ(item->state, 1) << item->title;

    result->searchField.lock()->setStringValue("");
    result->searchKeyAction();
    EXPECT_TRUE(itemsBox->isEnabled());
}

// The search word stays in force for every later list until the next search, a re-scan's too.
TEST_F(JunkResultTest, ARescanKeepsTheSearch) {
    const auto search = result->searchField.lock();
    search->setStringValue("big");
    result->searchKeyAction();
    ASSERT_EQ(shownTitles(), std::vector<std::string>{"big.cache"});
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    write(0, "bigger.cache", 500);
    const auto page = scanPage();
    page->flow().rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    EXPECT_EQ(search->stringValue(), "big");
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "bigger.cache"}));
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "bigger.cache", "small.cache"}));
}

// A rescan of a category the person partly ticked ticks none of its items, each row's box off and
// the category's with them; the other categories keep their ticks, and the selection says so.
TEST_F(JunkResultTest, ARescanOfAPartlyTickedCategoryTicksNoneOfItsItems) {
    const auto everyBox = result->leftCategoryBtn.lock();
    everyBox->setState(1);
    result->leftCategoryAction();
    const auto small = itemBox("small.cache");
    ASSERT_NE(small, nullptr);
    platform::EventSimulator::click(*small);
    ASSERT_EQ(categories()[0].state, -1);
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    const auto page = scanPage();
    page->flow().rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));

    ASSERT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "small.cache"}));
    for (const std::string title : {"big.cache", "small.cache"}) {
        const auto box = itemBox(title);
        ASSERT_NE(box, nullptr) << title;
        EXPECT_EQ(box->state(), 0) << title;
    }
    for (const auto& item : categories()[0].details) EXPECT_EQ(item->state, 0) << item->title;
    EXPECT_EQ(categories()[0].state, 0);
    EXPECT_EQ(categoryBox(0)->state(), 0);
    EXPECT_EQ(categories()[1].state, 1);
    EXPECT_EQ(categories()[1].details.at(0)->state, 1);
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Selection " + ByteCount::fileText(2000));
}

// What a clean took is said until the screen is shown again, which says the selection: kept, the
// figure would stand over the lists of a later scan.
TEST_F(JunkResultTest, WhatACleanTookIsSaidUntilTheScreenIsShownAgain) {
    const auto size = [&] { return result->cleanSizeTextField.lock()->stringValue(); };
    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    ASSERT_EQ(size().rfind("Cleaned ", 0), 0u) << size();
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    scanPage()->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    EXPECT_EQ(size().rfind("Selection ", 0), 0u) << size();
}

// Clean with nothing ticked still asks, and a confirmed clean removes nothing and ends as every clean
// ends; the confirmation is cancelled by Escape, as by its Cancel button.
TEST_F(JunkResultTest, CleanAsksEvenWithNothingTickedAndEscapeCancelsItsQuestion) {
    auto& host = platform::ModalHost::shared();
    const auto everyBox = result->leftCategoryBtn.lock();
    everyBox->setState(0);
    result->leftCategoryAction();
    host.reset();
    host.pressButton(0);
    result->cleanAction();
    EXPECT_EQ(host.questions(), std::vector<std::string>{"Confirmation"});
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Cleaned 0 bytes");
    for (const auto& category : categories())
        for (const auto& item : category.details) EXPECT_TRUE(std::filesystem::exists(item->url.path()));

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

// A change of language while the screen shows a finished clean words every text shown anew: the
// search, the sort, Clean, and the size line, which says the selection again, as a change of look.
TEST_F(JunkResultTest, AChangeOfLanguageWordsEveryShownTextAnew) {
    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    const std::string said = result->cleanSizeTextField.lock()->stringValue();
    ASSERT_EQ(said.rfind("Cleaned ", 0), 0u);
    ASSERT_NE(said, "Cleaned " + ByteCount::fileText(0)) << "the clean took something";
    for (const std::string language : {"ja", "de"}) {
        SwitchLanguageService::changeLanguage(language);
        drainMain();
        EXPECT_EQ(test::englishLeft(*window->contentView()), std::vector<std::string>{}) << language;
        EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(),
                  SwitchLanguageService::getLocalString("Selection") + " " +
                      ByteCount::fileText(CleanSelection::selectedSize(categories())))
            << language;
        EXPECT_EQ(result->searchField.lock()->placeholderString, SwitchLanguageService::getLocalString("Search"))
            << language;
    }
    shoot("JunkResult-Cleaned-German");
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

}  // namespace
}  // namespace sweepora
