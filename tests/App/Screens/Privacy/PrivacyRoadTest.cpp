/*
 * Walks the privacy window the way a user does, against fixture browser profiles in a redirected
 * home, and checks both what the pages show and what is left on disk. openPrivacy() has to come
 * first, since it takes the window, the tabs and the two pages that the helpers read; scan() then
 * fills the results and view() shows them, after which kind() finds rows, tick() changes them and
 * clean() removes what is ticked. Alerts are answered by script and recorded by the shared modal
 * host, so the number of questions asked tells a full clean from a partial one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/Screens/Privacy/PrivacyListSources.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Screens/Privacy/PrivacyScreensFixture.h"
#include "tests/Support/OutlineRows.h"

namespace sweepora {
namespace {

using namespace std::chrono_literals;

class PrivacyRoad : public test::PrivacyScreensFixture {
protected:
    std::string profile() const { return platform::Locations::chromiumData() + "/Default"; }

    // Searches the list the detail page shows now, so the answer depends on the chosen browser,
    // and a call made after a clean or a rescan sees the nodes of that moment. Titles are matched
    // in English whatever the language of the screen; null comes back when no shown kind has the
    // title.
    DetailInfoPtr kind(const std::string& title) const {
        for (const auto& node : detailPage->detailOutlineDD->filterDetails_)
            if (node->title == title) return node;
        return nullptr;
    }

    // Clicks the box of an outline row as the user does: the box shows the new state, then acts.
    void tick(const DetailInfoPtr& node, const DetailInfoPtr& parent = nullptr) {
        // A ticked row (1) goes to 0, while an empty (0) or a partly ticked (-1) one goes to 1.
        auto box = CheckBtn::box({0, 0, 18, 18});
        box->setState(node->state == 1 ? 0 : 1);
        // A record is passed with its kind as the parent, whose own state then changes with it:
        // one visit ticked out of three leaves Visit History at -1. A kind has no parent and
        // passes null.
        detailPage->rightDetailClickAction(*box, *node, parent.get());
    }

    void clean() {
        // The answer is set before the action because the confirmation is asked while the clean
        // runs, with nobody there to press a button. Button 0 lets the clean go ahead.
        platform::ModalHost::shared().pressButton(0);
        detailPage->cleanAction();
        // The clean finishes through the main queue, so the queue is pumped until the session is
        // free, for 20 seconds at most. A timeout is a fatal failure that leaves this helper only;
        // the calling test goes on.
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !detailPage->session().isBusy(); }, 20s));
        platform::QtBackend::processEvents();
    }

    std::string text(const std::weak_ptr<platform::TextField>& field) const { return field.lock()->stringValue(); }
};

TEST_F(PrivacyRoad, ScanViewTickCleanAndBack) {
    openPrivacy();
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 12);
    EXPECT_EQ(scanPage->flow().look(), ScanFlow::Look::ready);
    scan();
    EXPECT_EQ(text(scanPage->scanPercent), "Complete");
    ASSERT_EQ(scanPage->cateArray.at(0).size(), 3u);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*scanPage->cateArray.at(0)[1]).stringValue(), "Found Files");
    // The dot, then the title and the size beside it, on one line.
    const auto& row = scanPage->cateArray.at(0);
    // The height is taken from the title itself, so the frames below check how the three views
    // stand to one another, not where the group sits on the page. The dot is 7 high and starts 8
    // below the line's y, and the title ends at 16 + 160 = 176, which leaves 5 before the size at
    // 181.
    const double y = row[1]->frame().minY();
    EXPECT_EQ(row[0]->frame(), (platform::Rect{0, y + 8, 7, 7}));
    EXPECT_EQ(row[1]->frame(), (platform::Rect{16, y, 160, 20}));
    EXPECT_EQ(row[2]->frame(), (platform::Rect{181, y, 90, 20}));
    EXPECT_FALSE(scanPage->rescanBtn.lock()->isHidden());

    // This presses the same button that started the scan; with the look finished it opens the
    // results instead.
    view();
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 13);
    EXPECT_EQ(tabs->rootViewController()->viewStatus.at("Privacy"), ToolKitSuperViewController::statusEnum::detail);
    ASSERT_EQ(detailPage->categoryTableDD->filterCategories.size(), 2u);
    EXPECT_EQ(detailPage->categoryTableDD->filterCategories[0].title, "Chromium");
    EXPECT_EQ(detailPage->categoryTableDD->filterCategories[1].title, "Firefox");
    ASSERT_EQ(detailPage->detailOutlineDD->filterDetails_.size(), 8u);
    EXPECT_TRUE(detailPage->searchField.lock()->isHidden());

    // Every cookie and one visit.
    tick(kind("Cookies"));
    // Held for the checks before the clean only. Afterwards the kind is looked up again by title,
    // so the test doesn't depend on the clean keeping the same node.
    const auto visits = kind("Visit History");
    tick(visits->children.at(0), visits);
    EXPECT_EQ(visits->state, -1);
    // The browser is mixed too: its cookies are ticked in full, its visits only in part.
    EXPECT_EQ(categories()[0].state, -1);
    EXPECT_EQ(text(detailPage->cleanSizeTextField), "Selection 2 KB");

    clean();
    // A clean that had to leave something behind asks a second question to say so, as the next
    // test shows.
    EXPECT_TRUE(platform::ModalHost::shared().questions().size() == 1) << "only the confirmation was asked";
    EXPECT_EQ(text(detailPage->cleanSizeTextField), "Cleaned 2 KB");
    // The databases are read directly, so a list that merely dropped its rows would not pass. One
    // of three visits was ticked, which leaves two.
    EXPECT_EQ(privacytest::count(profile() + "/Cookies", "cookies"), 0);
    EXPECT_EQ(privacytest::count(profile() + "/History", "visits"), 2);
    EXPECT_TRUE(kind("Cookies")->children.empty());
    EXPECT_EQ(kind("Cookies")->state, 1) << "an emptied kind stays ticked";
    EXPECT_EQ(kind("Visit History")->children.size(), 2u);
    EXPECT_TRUE(detailPage->cleanBtn.lock()->isEnabled());

    detailPage->backAction();
    drainMain();
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 12);
    EXPECT_EQ(tabs->rootViewController()->viewStatus.at("Privacy"), ToolKitSuperViewController::statusEnum::overview);
}

TEST_F(PrivacyRoad, ALockedDatabaseIsSaidAndItsTracesStayWhileCleanAndTicksAreOff) {
    openPrivacy();
    scan();
    view();
    tick(kind("Cookies"));
    // The whole file is kept as bytes, so the comparison at the end catches any write to the
    // database, not just a missing cookie.
    const std::string before = platform::FileManager::contentsOfFile(profile() + "/Cookies").value_or("");
    // The database held (SQLite's own answer), then a browser running on the profile that holds
    // none of its files (its lock): the same answer, and the cookies stay.
    using Holder = std::function<std::shared_ptr<void>()>;
    // The holders are made by functions, not up front, so that only one cause is in force in a
    // turn. The void pointer lets two unrelated types share the list and still runs the right
    // destructor.
    for (const Holder& hold : {Holder([&] { return std::make_shared<privacytest::HeldDatabase>(profile() + "/Cookies"); }),
                               Holder([&] {
                                   return std::make_shared<privacytest::RunningBrowser>(
                                       privacytest::RunningBrowser::Lock::chromiumSingleton,
                                       platform::Locations::chromiumData());
                               })}) {
        // Lives until the end of the turn, so the database is still held while the checks below
        // run, and is released before the next holder is made.
        const auto browser = hold();
        // Clears the questions of the turn before; without it the second turn would count four
        // questions instead of two.
        platform::ModalHost::shared().reset();
        bool busyDuringAlert = false;
        // The handler looks at the page while an alert is up and gives no answer of its own. The
        // flag is overwritten at every call, so the value checked afterwards belongs to the last
        // alert, the notice about the traces left.
        platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request&) {
            busyDuringAlert = !detailPage->cleanBtn.lock()->isEnabled() && !detailPage->categoryTableDD->ticksEnabled &&
                              !detailPage->detailOutlineDD->ticksEnabled;
            return std::optional<platform::ModalHost::Answer>{};
        });
        clean();
        const auto& asked = platform::ModalHost::shared().questions();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1], "Some Traces Were Not Removed");
        EXPECT_THAT(platform::ModalHost::shared().details().at(1), ::testing::StartsWith("The browser is running"));
        EXPECT_TRUE(busyDuringAlert);
        EXPECT_EQ(kind("Cookies")->children.size(), 3u);
        // The tick survives the failed clean, which is why one tick before the loop serves both
        // turns.
        EXPECT_EQ(kind("Cookies")->state, 1);
        EXPECT_EQ(platform::FileManager::contentsOfFile(profile() + "/Cookies").value_or(""), before);
        EXPECT_EQ(text(detailPage->cleanSizeTextField), "Cleaned " + ByteCount::fileText(0));
    }
}

TEST_F(PrivacyRoad, TheShownBrowserStaysInTheListAfterARescanFindsFewer) {
    openPrivacy();
    scan();
    view();
    // Row 1 is Firefox, the browser that is about to vanish.
    detailPage->categoryTableDD->shouldSelectRow(*detailPage->categoryTableView.lock(), 1);
    ASSERT_EQ(detailPage->currentCategoryIndex(), 1);
    detailPage->backAction();
    drainMain();
    // Removed only after the first scan has listed it, so the pages still hold index 1 when the
    // next scan finds a single browser.
    platform::FileManager::removeItem(platform::Locations::firefoxData());
    // The rescan has its own button, since the scan button would open the old results at this
    // point.
    scanPage->rescanBtn.lock()->performClick();
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return scanPage->flow().look() == ScanFlow::Look::finished; }, std::chrono::seconds(20)));
    view();
    // Index 1 no longer exists in a list of one, so the page falls back to 0, and the name and the
    // kinds must be those of the same browser.
    EXPECT_EQ(detailPage->currentCategoryIndex(), 0);
    ASSERT_EQ(detailPage->categoryTableDD->filterCategories.size(), 1u);
    EXPECT_EQ(text(detailPage->detailNameTextField), "Chromium");
    EXPECT_EQ(detailPage->detailOutlineDD->filterDetails_.size(), 8u);
}

// A running browser holds its databases: the notice says so under the browser, drawn whole inside
// the page, each of the browser's kinds says it in place of its size, and a window opened again
// after the browser quit says what is true then.
TEST_F(PrivacyRoad, ARunningBrowserIsSaidUnderItAndOnEachOfItsKinds) {
    // The browser and the two databases are held before the scan, so that the scan itself meets
    // them. The pointers let the test give them up halfway through.
    auto browser = std::make_unique<privacytest::RunningBrowser>(privacytest::RunningBrowser::Lock::chromiumSingleton,
                                                                 platform::Locations::chromiumData());
    auto history = std::make_unique<privacytest::HeldDatabase>(profile() + "/History");
    auto cookies = std::make_unique<privacytest::HeldDatabase>(profile() + "/Cookies");
    openPrivacy();
    scan();
    view();
    const std::string notice = "The browser is running. Quit the browser and try again.";
    EXPECT_EQ(text(detailPage->detailDescTextField), notice);
    const auto field = detailPage->detailDescTextField.lock();
    std::string drawn;
    // The lines are joined by single spaces, which gives back the full notice only if wrapping
    // lost no word and cut none off.
    for (const auto& line : field->lines()) drawn += (drawn.empty() ? "" : " ") + line.string();
    EXPECT_EQ(drawn, notice);
    EXPECT_LE(field->frame().origin.x + field->frame().size.width, field->superview()->bounds().size.width - 16);
    EXPECT_TRUE(kind("Visit History")->children.empty());
    EXPECT_TRUE(kind("Cookies")->children.empty());
    // Its database is not held, so its records are listed, yet its row below still speaks of the
    // running browser in place of a size.
    EXPECT_FALSE(kind("Login History")->children.empty());
    const auto outline = detailPage->detailOutlineView.lock();
    // Builds a new cell at every call, so the text reflects the state at that moment. The page is
    // read through the fixture, which keeps the helper usable after openPrivacy() has taken the
    // pages again.
    auto sizeOf = [&](const DetailInfoPtr& node) {
        const auto cell = std::dynamic_pointer_cast<PrivacyDetailCellView>(
            detailPage->detailOutlineDD->viewFor(*outline, nullptr, node));
        return cell->sizeTextField.lock()->stringValue();
    };
    for (const char* title : {"Visit History", "Cookies", "Login History", "Auto Fill History", "HTML5 Local Storage"})
        EXPECT_EQ(sizeOf(kind(title)), "The browser is running") << title;
    EXPECT_EQ(sizeOf(kind("Downloaded Files")), "The browser is running") << "its list is in the History it holds";

    // The browser and both databases are let go before the window opens again, so the wording that
    // follows can come only from what the scan remembered.
    browser->quit();
    history.reset();
    cookies.reset();
    window->window()->close();
    drainMain();
    openPrivacy();
    // There is no scan here: the earlier results outlive the closed window, and the button leads
    // straight to them.
    view();
    EXPECT_EQ(text(detailPage->detailDescTextField),
              "The browser was running during the scan. Scan again to read it. (Default/History, Default/Cookies)");
    EXPECT_EQ(sizeOf(kind("Cookies")), "Running during the scan");
    EXPECT_EQ(sizeOf(kind("Downloaded Files")), "Running during the scan") << "its list is in the History it held";
    EXPECT_EQ(sizeOf(kind("Login History")), ByteCount::fileText(kind("Login History")->size));

    // Ticked, what the scan could not list is passed over by the clean, which says what and why;
    // the kinds passed over stay ticked, and the next clean says them again.
    tick(kind("Downloaded Files"));
    tick(kind("Cookies"));
    ASSERT_EQ(kind("Downloaded Files")->state, 1);
    platform::ModalHost::shared().reset();
    clean();
    const auto& asked = platform::ModalHost::shared().questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Some Traces Were Not Removed");
    // A copy, because the host is reset below and the second notice is compared with this one.
    const std::string said = platform::ModalHost::shared().details().at(1);
    EXPECT_THAT(said, ::testing::StartsWith("The browser was running during the scan. Scan again to read it. ("));
    EXPECT_THAT(said, ::testing::HasSubstr("Chromium: Downloaded Files"));
    EXPECT_THAT(said, ::testing::HasSubstr("Chromium: Cookies"));
    EXPECT_EQ(kind("Downloaded Files")->state, 1);
    EXPECT_EQ(kind("Cookies")->state, 1);
    platform::ModalHost::shared().reset();
    clean();
    ASSERT_EQ(platform::ModalHost::shared().questions().size(), 2u);
    EXPECT_EQ(platform::ModalHost::shared().details().at(1), said);
}

// Downloaded files are the person's own: a clean that kept them (changed since the scan) leaves no
// tick on those of the next scan.
TEST_F(PrivacyRoad, ARescanAfterACleanThatKeptADownloadedFileTicksNone) {
    // The fixture only names this path in the browser's history; the file has to exist before the
    // scan for there to be something to keep.
    platform::FileManager::writeAtomically(downloaded, "0123456789");
    openPrivacy();
    scan();
    view();
    tick(kind("Downloaded Files"));
    ASSERT_EQ(kind("Downloaded Files")->state, 1);
    // Written between the scan and the clean, so the file grows from 10 to 22 bytes and no longer
    // matches what the scan saw.
    platform::FileManager::writeAtomically(downloaded, "changed since the scan");
    clean();
    EXPECT_EQ(platform::FileManager::contentsOfFile(downloaded), "changed since the scan");
    detailPage->backAction();
    drainMain();
    scanPage->rescanBtn.lock()->performClick();
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return scanPage->flow().look() == ScanFlow::Look::finished; }, std::chrono::seconds(20)));
    view();
    // Goes through the window's own results, not the shown list, so Firefox is covered as well as
    // the browser on screen.
    for (const auto& browser : categories())
        for (const auto& node : browser.details) {
            EXPECT_EQ(node->state, 0) << browser.title << ": " << node->title;
            for (const auto& record : node->children)
                EXPECT_EQ(record->state, 0) << browser.title << ": " << record->title;
        }
}

TEST_F(PrivacyRoad, RowsOpenOnlyWebAddressesAndRevealOnlyFilesThatExist) {
    platform::FileManager::writeAtomically(downloaded, "0123456789");
    openPrivacy();
    scan();
    view();
    const auto outline = detailPage->detailOutlineView.lock();
    std::vector<std::shared_ptr<platform::View>> cells;  // the rows own their buttons
    // Returns a bare pointer that is valid only while its cell lives, hence the list above. A null
    // cell gives a null button, which the callers check before the first click.
    auto buttonOf = [&](const DetailInfoPtr& node) {
        const auto cell = std::dynamic_pointer_cast<PrivacyDetailCellView>(
            detailPage->detailOutlineDD->viewFor(*outline, nullptr, node));
        cells.push_back(cell);
        return cell ? dynamic_cast<PrivacyWatchPathBtn*>(cell->watchPathBtn.lock().get()) : nullptr;
    };
    auto* search = buttonOf(kind("Search History")->children.at(0));
    ASSERT_TRUE(search);
    EXPECT_FALSE(search->isHidden());
    search->performClick();
    auto* file = buttonOf(kind("Downloaded Files")->children.at(0));
    ASSERT_TRUE(file);
    file->performClick();
    // The fixture records opens and reveals in one list, so this checks the order too, and that
    // neither click did anything more.
    EXPECT_THAT(shown, ::testing::ElementsAre("open https://a.test/", "reveal " + downloaded));

    // A cookie has neither an address to open nor a file to reveal.
    EXPECT_TRUE(buttonOf(kind("Cookies")->children.at(0))->isHidden());
    // The file was there during the scan. A row built after it has gone hides its button, so
    // existence is judged when the row is drawn.
    platform::FileManager::removeItem(downloaded);
    EXPECT_TRUE(buttonOf(kind("Downloaded Files")->children.at(0))->isHidden());
    const auto visit = kind("Visit History")->children.at(0);
    // The address parses, so it is the scheme that keeps the button hidden.
    visit->url = NodeURL(*platform::URL::fromString("javascript:alert(1)"));
    EXPECT_TRUE(buttonOf(visit)->isHidden());
}

TEST_F(PrivacyRoad, TitlesAreLocalisedAndCutAndNoRowGivesADate) {
    openPrivacy();
    scan();
    view();
    const auto outline = detailPage->detailOutlineView.lock();
    auto cellOf = [&](const DetailInfoPtr& node) {
        return std::dynamic_pointer_cast<PrivacyDetailCellView>(detailPage->detailOutlineDD->viewFor(*outline, nullptr, node));
    };
    // The cell made here lives to the end of the expression, long enough to lock its weakly held
    // title field.
    auto titleOf = [&](const DetailInfoPtr& node) { return cellOf(node)->titleTextField.lock()->stringValue(); };
    const auto visit = kind("Visit History")->children.at(0);
    // Without a real date the search below would look for a date no row could show, and would pass
    // for nothing.
    ASSERT_NE(visit->date, distantPast()) << "the fixture's visits are dated";
    for (const auto& node : {visit, kind("Visit History")})
        for (const auto& shown : testsupport::shownTextFields(*cellOf(node)))
            EXPECT_EQ(shown->stringValue().find(platform::DateFormatter::withFormat("yyyy/MM/dd").string(visit->date)),
                      std::string::npos)
                << shown->stringValue();
    const auto record = kind("Cookies")->children.at(0);
    // 41 characters are one over the limit: the first 40 stay and three dots follow. Exactly 40
    // are left whole.
    record->title = std::string(41, 'x');
    EXPECT_EQ(titleOf(record), std::string(40, 'x') + "...");
    record->title = std::string(40, 'y');
    EXPECT_EQ(titleOf(record), std::string(40, 'y'));
    SwitchLanguageService::changeLanguage("ja");
    // The lookup still uses the English title in Japanese: the node keeps that title and the cell
    // translates it when it is built.
    EXPECT_EQ(titleOf(kind("Cookies")), "Cookie");
    EXPECT_EQ(titleOf(kind("Visit History")), "閲覧履歴");
    scanPage->SwitchLanguage();
    EXPECT_EQ(text(scanPage->scanPercent), "完了") << "a finished scan says so in the new language";
    // The language is shared by the whole process, so it is put back for the tests that follow.
    SwitchLanguageService::changeLanguage("en");
}

}  // namespace
}  // namespace sweepora
