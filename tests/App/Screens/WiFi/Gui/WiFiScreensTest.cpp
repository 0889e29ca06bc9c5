/*
 * Runs the WiFi toolkit window from its landing page (tab 4) to the detail page (tab 5), whose two
 * panes are the speed test and the LAN sweep, and on to the known-networks window and the join
 * sheet. The readings, the wireless client and the known-network request are fakes set as shared
 * objects by the fixture, and the speed-test program is a small script. A test sets the fakes'
 * fields, acts through the buttons and pumps the event loop until the page shows the answer. The
 * fixture takes the fakes down again, so the next test starts with its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "App/Screens/WiFi/Flow/KnownNetworkList.h"
#include "App/Screens/WiFi/WIFIDetailViewController.h"
#include "App/Screens/WiFi/WIFIInfoDetailDD.h"
#include "App/Screens/WiFi/WIFIInfoViewController.h"
#include "App/Screens/WiFi/WIFINetworkSpeedViewController.h"
#include "App/Screens/WiFi/WIFINetworkSweepingViewController.h"
#include "App/Screens/WiFi/WIFIOverViewViewController.h"
#include "App/Screens/WiFi/WIFISweepTableCellView.h"
#include "App/Screens/WiFi/WIFITabViewController.h"
#include "App/Screens/WiFi/WIFIWindowEjectViewController.h"
#include "App/Screens/WiFi/WiFiScenes.h"
#include "App/Service/WiFi/WIFIService.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Foundation/PropertyList.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/Screens/WiFi/FakeReadings.h"
#include "tests/App/Screens/WiFi/NoticeRoom.h"
#include "tests/App/Service/WiFi/WiFiWorld.h"
#include "tests/App/UI/Support/WindowEdges.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using History = std::map<std::string, std::string>;

// The WiFi toolkit window, opened by its button on the ToolKit page, over fake readings, a fake
// wireless client and a known-network request answered with `history`.
class WiFiScreens : public test::CleanWindowFixture {
protected:
    // The fakes are made by the members' initialisers, which run before this body, so they exist
    // when they are handed over here. They must be in place before a page is opened and reads
    // them.
    WiFiScreens() {
        WiFiScenes::registerAll();
        WiFiReadings::setShared(readings);
        platform::WirelessClient::setShared(wireless);
        // Answers within the call itself and counts it, which lets a test see that the list was
        // asked for again. It reads history at that moment, so a test may change it beforehand. It
        // holds this, so it must not outlive the fixture.
        KnownNetworkList::setStandardRequest([this](KnownNetworksRequest::Answered answered) {
            ++requests;
            answered(history, "");
        });
        // One device, joined to "Home": that is why Home's box is the one ticked in the list of
        // known networks.
        wireless->interfaces = {wifitest::wirelessInterface("wlan0", "Home")};
        wireless->networks =
            std::vector{wifitest::network("Home", "aa:bb:cc:dd:ee:01"), wifitest::network("Cafe", "aa:bb:cc:dd:ee:02")};
    }
    // Windows are closed first, while the fakes they may read are still set. Then the shared
    // objects are cleared, because the request holds this fixture and would be left pointing at a
    // dead one.
    ~WiFiScreens() override {
        for (auto* published : {&WIFIInfoWindowController::windowController()})
            if (*published) (*published)->window()->close(), published->reset();
        if (auto& sheet = WIFIWindowController::windowController()) sheet->window()->close(), sheet.reset();
        KnownNetworkList::setStandardRequest(nullptr);
        platform::WirelessClient::setShared(nullptr);
        WiFiReadings::setShared(nullptr);
        // Undoes the replacement of the speed-test program, which is not tied to this fixture and
        // would otherwise last into later tests.
        platform::ProgramPaths::restoreAll();
    }

    // Returns nothing since it uses ASSERT macros. On success the fixture's window is the WiFi
    // window and its landing page, tab 4, is selected, which pages(), page() and shoot() build on.
    void open() {
        showMainWindow();
        selectModule(2);
        clickFeature(15);
        drainMain();
        const auto& windows = toolKitHome()->toolKitInitWindow;
        const auto found = windows.find(15);
        ASSERT_NE(found, windows.end());
        // From here on the fixture's window is the feature's own, no longer the main one. pages()
        // looks into this member and finds the tab pages only after this line.
        window = found->second->windowController()->window();
        platform::QtBackend::processEvents();
        drainMain();
        ASSERT_TRUE(pumpUntil([&] { return pages() && pages()->selectedTabViewItemIndex() == 4; }));
    }
    // The window's content has the top bar as its first child and the tab pages as its second.
    // Gives null while there is no window or no second child, so it can be polled during opening.
    std::shared_ptr<ToolKitBottomViewTabViewController> pages() const {
        const auto content = window ? window->contentViewController() : nullptr;
        return content && content->children().size() > 1
                   ? std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(content->children()[1])
                   : nullptr;
    }
    // The page at a tab index, or null when it is of another type. The window must be open:
    // pages() is used without a check.
    template <class Page>
    std::shared_ptr<Page> page(int tab) const {
        return std::dynamic_pointer_cast<Page>(pages()->children()[static_cast<std::size_t>(tab)]);
    }
    // Opens the window and goes on to the detail page.
    std::shared_ptr<WIFIDetailViewController> openDetail() {
        open();
        page<WIFIOverViewViewController>(4)->analysisBtn->performClick();
        // EXPECT and not ASSERT, because a function that returns a value cannot use the latter. A
        // failure is recorded and the page is still returned.
        EXPECT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 5; }));
        return page<WIFIDetailViewController>(5);
    }
    // Index 0 is the speed pane and 1 the sweep pane, in the same order as the rows of the detail
    // page's table.
    template <class Pane>
    static std::shared_ptr<Pane> pane(const WIFIDetailViewController& detail, std::size_t index) {
        return std::dynamic_pointer_cast<Pane>(detail.childTabViewController->tabViewItems()[index].viewController);
    }
    // Selects as a click would: the delegate is asked first, and the row changes only if it
    // agrees. Calling selectRowIndexes alone would skip the delegate, where the page may act on
    // the choice.
    static void choose(platform::TableView& table, int row) {
        if (table.delegate()->shouldSelectRow(table, row)) table.selectRowIndexes({row}, false);
    }
    // Rows are found by their drawn title, which ends in " :", so "IP" looks for "IP :". A missing
    // row gives "(no row)", which cannot be mistaken for a row that has no value yet.
    static std::string valueOf(const WIFINetworkSpeedViewController& speed, const std::string& title) {
        for (const auto& [key, value] : speed.infoRows)
            if (key->stringValue() == title + " :") return value->stringValue();
        return "(no row)";
    }
    // Every information row holds its value.
    static bool allRead(const WIFINetworkSpeedViewController& speed) {
        // Values come in one after another, so a test waits for this before it compares them. A
        // reading that is not available still ends up with a text, so the wait ends then too.
        return std::all_of(speed.infoRows.begin(), speed.infoRows.end(),
                           [](const auto& row) { return !row.second->stringValue().empty(); });
    }
    // The shown window of the known networks, listing `rows` entries.
    std::shared_ptr<WIFIInfoViewController> networkWindow(std::size_t rows) {
        // The table has a header row above the entries, so 2 known networks make 3 rows and none
        // make 1. Fails softly with null if no window was published, leaving the caller to assert.
        const auto& controller = WIFIInfoWindowController::windowController();
        EXPECT_NE(controller, nullptr);
        if (!controller) return nullptr;
        auto content = std::dynamic_pointer_cast<WIFIInfoViewController>(controller->window()->contentViewController());
        EXPECT_TRUE(controller->window()->isVisible());
        EXPECT_TRUE(pumpUntil([&] { return content->detailTableView->numberOfRows() == static_cast<int>(rows) + 1; }));
        return content;
    }
    // Takes the table's row: 0 is the header and the first network is 1. Ask again after a change,
    // since the cell may have been made anew.
    static std::shared_ptr<WIFISweepTableCellView> row(const WIFIInfoViewController& networks, int tableRow) {
        return std::dynamic_pointer_cast<WIFISweepTableCellView>(networks.detailTableView->viewAt(0, tableRow, true));
    }
    // A shell script standing in for the outside program `name`.
    std::string fakeProgram(const std::string& name, const std::string& body) const {
        // Written below the test's own root, so scripts of the same name from different tests do
        // not meet. The result is the path to hand to ProgramPaths.
        return testsupport::writeScript(ui.root() + "/bin/" + name, body);
    }
    // Shoots another window of the feature the way the feature window is shot.
    void shootWindow(const std::shared_ptr<platform::Window>& other, const std::string& name) {
        const auto feature = std::exchange(window, other);
        shoot(name);
        window = feature;
    }

    std::shared_ptr<wifitest::FakeReadings> readings = std::make_shared<wifitest::FakeReadings>();
    std::shared_ptr<wifitest::FakeWirelessClient> wireless = std::make_shared<wifitest::FakeWirelessClient>();
    History history{{"Home", "aa:bb:cc:dd:ee:01"}, {"Cafe", "aa:bb:cc:dd:ee:02"}};
    int requests = 0;
};

TEST_F(WiFiScreens, TheLandingPageLeadsToTheDetailPageAndItsPanes) {
    // Gateway and MAC address are left without a value on purpose, to show what the pane puts in
    // their place.
    readings->name = "Home";
    readings->ip = "192.168.1.5";
    readings->dBm = "-67";
    readings->mask = "255.255.255.0";
    readings->segment = {{"192.168.1.1", "192.168.1.9"}, {}};
    open();
    const auto landing = page<WIFIOverViewViewController>(4);
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->titleTextField->stringValue(), "WiFi Analysis");
    EXPECT_EQ(landing->analysisBtn->title(), "Analysis");
    EXPECT_TRUE(landing->rightBtn->isHidden());
    shoot("WiFi-Landing");
    SwitchLanguageService::changeLanguage("ja");
    // Changing the language sets it for the whole program. This call then has the page read its
    // own texts again.
    landing->SwitchLanguage();
    EXPECT_NE(landing->titleTextField->stringValue(), "WiFi Analysis");
    shoot("WiFi-Landing-Japanese");
    SwitchLanguageService::changeLanguage("en");
    landing->SwitchLanguage();

    landing->analysisBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 5; }));
    const auto detail = page<WIFIDetailViewController>(5);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->categoryTableView->numberOfRows(), 2);
    EXPECT_EQ(detail->featureTextField->stringValue(), "WiFi Analysis");
    EXPECT_EQ(detail->featureTitleTextField->stringValue(), "Speed Test");
    EXPECT_FALSE(detail->cleanBtn->isHidden());
    EXPECT_EQ(detail->cleanBtn->title(), "Test");
    // The detail page folds the window's top bar away while it is shown, once it has appeared.
    const auto topBar = pages()->rootViewController()->children().front()->view();
    EXPECT_TRUE(pumpUntil([&] { return topBar->isHidden(); }));
    const auto speed = pane<WIFINetworkSpeedViewController>(*detail, 0);
    // Both conditions are needed: the name stands outside the information rows, so allRead says
    // nothing about it.
    ASSERT_TRUE(pumpUntil([&] { return allRead(*speed) && speed->wifiNameTextField->stringValue() == "Home"; }));
    // The count is the number of addresses in the fake segment, two here.
    EXPECT_EQ(valueOf(*speed, "Connecting Device"), "2");
    EXPECT_EQ(valueOf(*speed, "IP"), "192.168.1.5");
    // The pane adds its own grade to the bare reading: "-67" becomes "-67 (Good)".
    EXPECT_EQ(valueOf(*speed, "Signal"), "-67 (Good)");
    EXPECT_EQ(valueOf(*speed, "Gateway"), "Unkown");
    EXPECT_EQ(speed->downloadTextField->stringValue(), "----");
    EXPECT_TRUE(speed->noticeTextField->isHidden());
    // While the speed pane is in front it goes on reading. The same check turns false below, once
    // the sweep pane has taken its place.
    EXPECT_TRUE(speed->refreshing());
    shoot("WiFi-Detail-Speed");

    // The sweep row shows its pane at once, without the Test button.
    choose(*detail->categoryTableView, 1);
    ASSERT_TRUE(pumpUntil([&] { return detail->childTabViewController->selectedTabViewItemIndex() == 1; }));
    EXPECT_EQ(detail->currentCategoryIndex(), 1);
    // The button starts the speed test and has no meaning for the sweep, so it goes together with
    // its background.
    EXPECT_TRUE(detail->cleanBtn->isHidden());
    EXPECT_TRUE(detail->cleanBtnBg->isHidden());
    EXPECT_EQ(detail->featureTitleTextField->stringValue(), "LAN Sweep");
    EXPECT_EQ(detail->topFeatureTitleTextField->stringValue(), "LAN Sweep");
    EXPECT_FALSE(speed->refreshing());  // the hidden pane stops reading
    shoot("WiFi-Detail-Sweep");
    SwitchLanguageService::changeLanguage("ja");
    detail->SwitchLanguage();
    EXPECT_NE(detail->featureTitleTextField->stringValue(), "LAN Sweep");
    shoot("WiFi-Detail-Sweep-Japanese");
    SwitchLanguageService::changeLanguage("en");
    detail->SwitchLanguage();

    // Back slides to the landing page; coming in again shows the row chosen last.
    detail->backBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    EXPECT_FALSE(topBar->isHidden());
    landing->analysisBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 5; }));
    // The page is kept between visits and not made again, so the title and the pane both still
    // stand at the sweep.
    EXPECT_EQ(detail->featureTitleTextField->stringValue(), "LAN Sweep");
    EXPECT_EQ(detail->childTabViewController->selectedTabViewItemIndex(), 1);
    choose(*detail->categoryTableView, 0);
    ASSERT_TRUE(pumpUntil([&] { return detail->childTabViewController->selectedTabViewItemIndex() == 0; }));
    EXPECT_FALSE(detail->cleanBtn->isHidden());
}

// A larger window widens the detail page's right side; its action keeps to the right edge.
TEST_F(WiFiScreens, ALargerWindowWidensTheDetailAndKeepsItsActionAtTheRight) {
    const auto detail = openDetail();
    const double panelWidth = detail->rightBottomCustomView->frame().width();
    // Both measures are taken before the resize, as the checks compare against them and not
    // against fixed layout numbers.
    const double actionFromRight = test::fromRightEdge(*detail->cleanBtn);
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 100}});
    // The whole 300 goes to the right side: the category list at the left keeps its width.
    EXPECT_EQ(detail->rightBottomCustomView->frame().width(), panelWidth + 300);
    EXPECT_EQ(test::fromRightEdge(*detail->cleanBtn), actionFromRight);
}

TEST_F(WiFiScreens, WithoutAWirelessDeviceThePaneSaysSo) {
    // No reading has a value, as on a machine without WiFi, and only the reason is set. The pane
    // must show that reason.
    readings->why = "No wireless device was found";
    const auto detail = openDetail();
    const auto speed = pane<WIFINetworkSpeedViewController>(*detail, 0);
    ASSERT_TRUE(pumpUntil([&] { return !speed->noticeTextField->isHidden(); }));
    EXPECT_EQ(speed->noticeTextField->stringValue(), "No wireless device was found");
    // Even with nothing to read, the rows must be filled and not stay blank. Only then are the
    // texts compared.
    ASSERT_TRUE(pumpUntil([&] { return allRead(*speed); }));
    EXPECT_EQ(speed->wifiNameTextField->stringValue(), "Unkown");
    EXPECT_EQ(valueOf(*speed, "MAC Address"), "Unkown");
    // An empty segment counts as 0 and not as unknown: the sweep did run and found nobody.
    EXPECT_EQ(valueOf(*speed, "Connecting Device"), "0");
}

TEST_F(WiFiScreens, ARefreshDuringASweepStartsNoSecondOne) {
    // Holds the sweep on its own thread until the test lets go. Should a check fail before that,
    // the promise's destructor also makes the future ready, so the thread is not left waiting.
    std::promise<void> release;
    // Shared, because the function is stored in a std::function, which needs a copyable callable,
    // and because more than one sweep may wait on it.
    const auto held = release.get_future().share();
    readings->duringSweep = [held] { held.wait(); };
    readings->segment = {{"192.168.1.1", "192.168.1.9", "192.168.1.20"}, {}};
    const auto detail = openDetail();
    const auto speed = pane<WIFINetworkSpeedViewController>(*detail, 0);
    // The count goes up before the hold begins, so 1 means that the sweep has started and is now,
    // or is about to be, waiting.
    ASSERT_TRUE(pumpUntil([&] { return readings->sweeps == 1; }));
    speed->setWIFIInfView();  // the 300-second refresh, while the sweep runs
    // The row keeps saying that the count is on its way. The refresh must not put an old or empty
    // value there while the sweep runs.
    EXPECT_EQ(valueOf(*speed, "Connecting Device"), "Calculating");
    // Stays released for good: the later sweep goes through the same wait without stopping.
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return valueOf(*speed, "Connecting Device") == "3"; }));
    // Still 1 after the result is in, so the refresh made meanwhile was dropped and not queued up
    // behind the first sweep.
    EXPECT_EQ(readings->sweeps, 1);
    speed->setWIFIInfView();
    // With no sweep running, the same call does start one. This shows that the guard is lifted
    // when a sweep ends.
    ASSERT_TRUE(pumpUntil([&] { return readings->sweeps == 2; }));
}

TEST_F(WiFiScreens, TheTestButtonComesBackAfterEveryEndOfTheSpeedTest) {
    // One way for the speed test to end: the script to run, then the texts expected afterwards. An
    // empty notice means that the notice field stays hidden.
    struct Case {
        std::string name, script;
        std::string download, upload, delay, notice;
    };
    // The half-second sleeps keep a run going long enough for the disabled button to be seen. In
    // "failing" the ping came before the error, so 31 ms is kept while the other two stay "----".
    // In "too long" exec puts the sleep in the shell's own process, so stopping that process ends
    // it.
    const Case cases[] = {
        {"good", "echo 'Ping: 20.5 ms'; sleep 0.5; printf 'Download: 93.12 Mbit/s\\nUpload: 11.40 Mbit/s\\n'",
         " 93.12 Mbit/s", " 11.40 Mbit/s", " 20.5 ms", ""},
        {"failing", "sleep 0.5; echo 'Ping: 31 ms'; echo 'ERROR: <urlopen error timed out>' >&2; exit 3", "----",
         "----", " 31 ms", "The speed test failed. ERROR: <urlopen error timed out>"},
        {"too long", "sleep 0.5; exec sleep 30", "----", "----", "----",
         "The speed test took too long and was stopped."},
        {"missing", "", "----", "----", "----", "The speed-test program speedtest-cli is not installed."},
    };
    const auto detail = openDetail();
    const auto speed = pane<WIFINetworkSpeedViewController>(*detail, 0);
    // Well above the half second the short scripts take and well below the 30 seconds of the long
    // one, so only "too long" runs into it.
    speed->speedTest()->setDeadline(std::chrono::seconds(3));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        for (const auto& field : {speed->downloadTextField, speed->uploadTextField, speed->delayTextField})
            field->setStringValue("");
        // Puts the pane's fields back before a run, so a "----" found afterwards belongs to this
        // case and not to the one before.
        speed->setTestInfoTextFeild();
        // Must come before the click, which is what starts the program. A case without a script
        // gets a path where no file lies.
        platform::ProgramPaths::replace("speedtest-cli", test.script.empty() ? ui.root() + "/no-such-program"
                                                                             : fakeProgram("speedtest-cli", test.script));
        detail->cleanBtn->performClick();
        // Checked right after the click: the button must be off before the event loop runs again,
        // or a quick second click could start another run.
        EXPECT_FALSE(detail->cleanBtn->isEnabled());
        EXPECT_EQ(detail->cleanBtn->title(), "Testing");
        detail->cleanBtn->performClick();  // disabled: no second run
        // An enabled button is the common sign of the end, whether the run was good, failed, was
        // stopped or never began. The results are read only after it.
        ASSERT_TRUE(pumpUntil([&] { return detail->cleanBtn->isEnabled(); }));
        EXPECT_EQ(detail->cleanBtn->title(), "Test");
        EXPECT_EQ(speed->downloadTextField->stringValue(), test.download);
        EXPECT_EQ(speed->uploadTextField->stringValue(), test.upload);
        EXPECT_EQ(speed->delayTextField->stringValue(), test.delay);
        // The notice from a case before must be gone as well: the first case expects none, the
        // other three expect their own.
        EXPECT_EQ(speed->noticeTextField->isHidden(), test.notice.empty());
        EXPECT_EQ(speed->noticeTextField->stringValue(), test.notice);
        if (test.name == "good") shoot("WiFi-Detail-SpeedTested");
    }
}

TEST_F(WiFiScreens, TheNetworkWindowListsAndShowsPasswordsButJoinsNothing) {
    readings->name = "Home";
    const auto detail = openDetail();
    choose(*detail->categoryTableView, 1);
    const auto sweep = pane<WIFINetworkSweepingViewController>(*detail, 1);
    ASSERT_NE(sweep, nullptr);
    sweep->historyBtn->performClick();
    // Two networks in history, so the wait is for three table rows.
    auto networks = networkWindow(2);
    ASSERT_NE(networks, nullptr);
    EXPECT_EQ(networks->kind(), 1);
    EXPECT_EQ(networks->featureTextField->stringValue(), "History WiFi");
    EXPECT_TRUE(networks->noticeTextField->isHidden());
    const auto header = row(*networks, 0);
    // The header's cell carries -1, which tells it apart from the cells of the networks. It
    // therefore has no password button either.
    EXPECT_EQ(header->row, -1);
    EXPECT_EQ(header->titleTextField->stringValue(), "WiFi Name");
    EXPECT_TRUE(header->isShowPasswordBtn->isHidden());
    // The networks come in name order, Cafe before Home. Row 1 is Cafe and row 2 Home in all that
    // follows.
    const auto cafe = row(*networks, 1);
    EXPECT_EQ(cafe->titleTextField->stringValue(), "Cafe");
    EXPECT_EQ(cafe->passwordTextField->stringValue(), "******");
    // Which network is joined is found out after the rows are there, so this tick is waited for.
    ASSERT_TRUE(pumpUntil([&] { return row(*networks, 2)->connectToWIFIBtn->state() == 1; }));  // joined to Home
    EXPECT_EQ(row(*networks, 1)->connectToWIFIBtn->state(), 0);

    // The system gives Cafe's password: shown, then masked again.
    wireless->passwords["Cafe"] = "latte 42";
    row(*networks, 1)->isShowPasswordBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return row(*networks, 1)->passwordTextField->stringValue() == "latte 42"; }));
    shootWindow(WIFIInfoWindowController::windowController()->window(), "WiFi-KnownNetworks");
    row(*networks, 1)->isShowPasswordBtn->performClick();
    // The second click on the same button masks the text again, with the same six stars whatever
    // the password's length.
    ASSERT_TRUE(pumpUntil([&] { return row(*networks, 1)->passwordTextField->stringValue() == "******"; }));

    // Connecting from the list is refused, whether a password is known or not: each box says so and
    // goes back to what it showed.
    auto& modal = platform::ModalHost::shared();
    // Entry 1 is Cafe, whose password is known by now, and entry 2 is Home, for which none was
    // set. Their boxes start out differently, 0 and 1, so going back is checked both ways.
    for (const int entry : {1, 2}) {
        const int before = row(*networks, entry)->connectToWIFIBtn->state();
        const auto asked = modal.details().size();
        row(*networks, entry)->connectToWIFIBtn->performClick();
        // Exactly one alert more per click, counted from before it. The texts are then read from
        // the end of the lists, so they belong to this click.
        ASSERT_EQ(modal.details().size(), asked + 1);
        EXPECT_EQ(modal.questions().back(), "Error");
        EXPECT_EQ(modal.details().back(), "This feature cannot be used on this system.");
        EXPECT_EQ(row(*networks, entry)->connectToWIFIBtn->state(), before);
    }
    drainMain();
    // Checked after a drain, so that a join put off to the main queue would have run by now and be
    // seen.
    EXPECT_TRUE(wireless->joins.empty());
    EXPECT_EQ(WIFIWindowController::windowController(), nullptr);

    // The join sheet passes the password on exactly as typed.
    WIFIWindowEjectViewController::open("Home", "aa:bb:cc:dd:ee:01", networks);
    auto sheetWindow = WIFIWindowController::windowController();
    ASSERT_NE(sheetWindow, nullptr);
    auto sheet = std::dynamic_pointer_cast<WIFIWindowEjectViewController>(sheetWindow->window()->contentViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheetWindow->window()->isVisible());
    EXPECT_NE(sheet->titleTextField->stringValue().find("Home"), std::string::npos);
    // The answer must be set before OK is pressed, since the join asks the fake client for it.
    wireless->joinAnswer = {false, "Wrong password"};
    sheet->enterPasswordTextField->setStringValue("wrong");
    sheet->okBtn->performClick();
    // Two conditions, because the message is empty both before the join and during it. Together
    // they mean that it has ended and said why.
    ASSERT_TRUE(pumpUntil([&] { return !sheet->joining() && !sheet->messageTextField->stringValue().empty(); }));
    EXPECT_EQ(sheet->messageTextField->stringValue(), "Wrong password");
    EXPECT_TRUE(sheetWindow->window()->isVisible());  // another try
    // A leading space, a colon and a backslash would be the first to suffer from trimming,
    // splitting or escaping on the way to the client.
    sheet->enterPasswordTextField->setStringValue(" tea:time \\");
    shootWindow(sheetWindow->window(), "WiFi-JoinSheet");
    wireless->joinAnswer = {true, ""};
    // The count is taken before OK, so that any later request can be put down to this join.
    const int asked = requests;
    sheet->okBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !sheetWindow->window()->isVisible(); }));
    // The last join is the one that counts, as the refused try with "wrong" was passed on before
    // it.
    EXPECT_EQ(wireless->joins.back().password, " tea:time \\");
    EXPECT_TRUE(pumpUntil([&] { return requests > asked; }));  // the list is read again
    // The stored list is turned back into bytes and searched as text. Network names belong there,
    // but neither the password shown in the window nor the one just used to join may be found.
    const auto cache =
        platform::PropertyList::toBytes(platform::PlistValue(WIFIService::decrytWifiPlistInfo().dictionary));
    EXPECT_NE(cache.find("Home"), std::string::npos);
    EXPECT_EQ(cache.find("tea:time"), std::string::npos);
    EXPECT_EQ(cache.find("latte"), std::string::npos);

    // The nearby button lists nothing: it says the feature cannot be used, each time.
    for (int press = 0; press < 2; ++press) {
        // Counted anew for both presses, so the second must raise its own alert and not lean on
        // the first.
        const auto alerts = modal.details().size();
        sweep->nearbyBtn->performClick();
        ASSERT_EQ(modal.details().size(), alerts + 1);
        EXPECT_EQ(modal.details().back(), "This feature cannot be used on this system.");
    }
    // The refused button must not have turned the open window into another kind of list: it still
    // shows the history.
    EXPECT_EQ(networks->kind(), 1);
    SwitchLanguageService::changeLanguage("ja");
    networks->SwitchLanguage();
    EXPECT_NE(row(*networks, 0)->titleTextField->stringValue(), "WiFi Name");
    shootWindow(WIFIInfoWindowController::windowController()->window(), "WiFi-KnownNetworks-Japanese");
    SwitchLanguageService::changeLanguage("en");
}

// An install that could not ask for the password: the window says the install's own reason, how
// to install what is missing, whole in every language.
TEST_F(WiFiScreens, AHelperThatCannotBeInstalledIsSaidWholeInTheWindow) {
    // Takes the place of the fixture's request and gives no list at all, only a code. Nothing of
    // this test is captured, and the fixture's destructor clears it like the usual one.
    KnownNetworkList::setStandardRequest([](KnownNetworksRequest::Answered answered) { answered(std::nullopt, "1022"); });
    const auto detail = openDetail();
    choose(*detail->categoryTableView, 1);
    pane<WIFINetworkSweepingViewController>(*detail, 1)->historyBtn->performClick();
    // No networks, so only the header row is waited for. The window must open all the same, since
    // the reason is shown in it.
    const auto networks = networkWindow(0);
    ASSERT_NE(networks, nullptr);
    // The text differs in length and script from one language to the next, so its fit above the
    // list is checked in each of them.
    for (const char* language : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        SwitchLanguageService::changeLanguage(language);
        // Hidden by hand first, so that the wait below sees the notice brought up by this load and
        // not the one left from the language before.
        networks->noticeTextField->setHidden(true);
        networks->initData();
        ASSERT_TRUE(pumpUntil([&] { return !networks->noticeTextField->isHidden(); }));
        EXPECT_EQ(networks->noticeTextField->stringValue(),
                  SwitchLanguageService::getLocalString(noAuthorizationAgentText));
        // A failed load is over too: the indicator must not go on as if the list were still to
        // come.
        EXPECT_TRUE(networks->reloadIndicator->isHidden());
        wifitest::expectWholeNoticeAbove(*networks->noticeTextField, *networks->detailScrollView, language);
        if (std::string(language) == "ja")
            shootWindow(WIFIInfoWindowController::windowController()->window(), "WiFi-KnownNetworks-NoHelper-Japanese");
    }
    // The language is set for the whole program and outlives this test, so it is put back for the
    // next one.
    SwitchLanguageService::changeLanguage("en");
}

}  // namespace
}  // namespace sweepora
