#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiNetworkSpeedViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiNetworkSweepingViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiOverViewController.h"
#include "App/Alternate/WiFi/VelmoraWiFiRootCategoryDD.h"
#include "App/Alternate/WiFi/VelmoraWiFiRootViewContoller.h"
#include "App/Alternate/WiFi/VelmoraWiFiScenes.h"
#include "App/Alternate/WiFi/VelmoraWiFiTabViewController.h"
#include "App/Screens/WiFi/WIFISweepTableCellView.h"
#include "App/Screens/WiFi/WIFIWindowEjectViewController.h"
#include "App/Screens/WiFi/WiFiScenes.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"
#include "tests/App/Screens/WiFi/FakeReadings.h"
#include "tests/App/Screens/WiFi/NoticeRoom.h"
#include "tests/App/Service/WiFi/WiFiWorld.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

constexpr int wifiButton = 7;

// The toolkit page in the container, the WiFi screens registered, over fake readings, a fake
// wireless client and a known-network request answered with `history`.
class AlternateWiFiTest : public test::AlternateFixture {
protected:
    AlternateWiFiTest() {
        VelmoraWiFiScenes::registerAll();
        WiFiScenes::registerAll();  // the join sheet
        WiFiReadings::setShared(readings);
        platform::WirelessClient::setShared(wireless);
        KnownNetworkList::setStandardRequest([this](KnownNetworksRequest::Answered answered) {
            ++requests;
            answered(history, "");
        });
        readings->name = "Home";
        readings->ip = "127.0.0.2";
        readings->dBm = "-80";
        readings->segment.addresses = {"127.0.0.3", "127.0.0.4"};
        page = std::make_shared<VelmoraToolKitMainViewController>();
        tabs = shownContainer({nullptr, nullptr, page});
        tabs->transtionViewController(0, 2, platform::transitionNone);
    }
    ~AlternateWiFiTest() override {
        KnownNetworkList::setStandardRequest(nullptr);
        if (auto& sheet = WIFIWindowController::windowController()) sheet->window()->close(), sheet.reset();
        platform::WirelessClient::setShared(nullptr);
        WiFiReadings::setShared(nullptr);
        platform::ProgramPaths::restoreAll();
        platform::ModalHost::shared().reset();
    }

    static bool pumpUntil(const std::function<bool()>& done) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
            drainMain();
            if (done()) return true;
        }
        return false;
    }
    template <class Screen>
    std::shared_ptr<Screen> shown() const {
        return std::dynamic_pointer_cast<Screen>(tabs->selectedViewController());
    }
    std::shared_ptr<VelmoraWiFiOverViewController> openOverview() {
        platform::EventSimulator::click(*page->btnDict.at(wifiButton));
        drainMain();
        return shown<VelmoraWiFiOverViewController>();
    }
    std::shared_ptr<VelmoraWiFiRootViewContoller> openAnalyser() {
        const auto overview = openOverview();
        if (!overview) return nullptr;
        overview->analyzerBtn->performClick();
        drainMain();
        return shown<VelmoraWiFiRootViewContoller>();
    }
    template <class Tab>
    static std::shared_ptr<Tab> tab(const VelmoraWiFiRootViewContoller& root, std::size_t index) {
        return std::dynamic_pointer_cast<Tab>(root.childTabViewController->tabViewItems().at(index).viewController);
    }
    static void choose(platform::TableView& table, int row) {
        if (table.delegate()->shouldSelectRow(table, row)) table.selectRowIndexes({row}, false);
    }
    std::string fakeProgram(const std::string& name, const std::string& body) const {
        return testsupport::writeScript(ui.root() + "/bin/" + name, body);
    }

    std::shared_ptr<wifitest::FakeReadings> readings = std::make_shared<wifitest::FakeReadings>();
    std::shared_ptr<wifitest::FakeWirelessClient> wireless = std::make_shared<wifitest::FakeWirelessClient>();
    std::map<std::string, std::string> history{{"Home", "aa:bb:cc:dd:ee:01"}, {"Cafe", "aa:bb:cc:dd:ee:02"}};
    int requests = 0;
    std::shared_ptr<VelmoraToolKitMainViewController> page;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
};

TEST_F(AlternateWiFiTest, TheOverviewOpensTheAnalyserOnceAndBackLeadsHome) {
    const auto overview = openOverview();
    ASSERT_NE(overview, nullptr);
    const auto& feature = page->modelInfo.at(2)->featureInfo.at(wifiButton);
    EXPECT_EQ(overview->finder(), feature.finder);
    EXPECT_EQ(overview->windowDelegate(), overview);
    // The name follows when read, right after the translated text, with nothing added between.
    ASSERT_TRUE(pumpUntil([&] {
        return overview->currentWifiLabel->stringValue() == AlternateStyling::displayText("Current WiFi :") + "Home";
    }));
    EXPECT_EQ(overview->analyzerBtn->title(), AlternateStyling::displayText("Analyzer"));

    overview->analyzerBtn->performClick();
    drainMain();
    const auto root = shown<VelmoraWiFiRootViewContoller>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideLeft);
    EXPECT_EQ(root->windowDelegate(), overview);
    const std::size_t children = tabs->children().size();

    root->backBtn->performClick();
    EXPECT_EQ(shown<VelmoraWiFiOverViewController>(), overview);
    EXPECT_EQ(tabs->lastTransitionOptions(), platform::transitionSlideRight);
    overview->analyzerBtn->performClick();
    EXPECT_EQ(shown<VelmoraWiFiRootViewContoller>(), root);
    EXPECT_EQ(tabs->children().size(), children);

    root->backBtn->performClick();
    // The word beside the round button takes the click too.
    ASSERT_NE(overview->backTitle->window(), nullptr);
    platform::EventSimulator::click(*overview->backTitle);
    EXPECT_EQ(tabs->selectedViewController(), page);
}

// A larger window stretches the tool list from the top, keeps the tools' pane in the middle of the
// room beside it and the tool's action at the lower right.
TEST_F(AlternateWiFiTest, ALargerPageStretchesTheListAndKeepsThePaneInTheMiddle) {
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    const auto page = root->view();
    const auto inPage = [&](const platform::View& view) { return view.convertRectTo(view.bounds(), page.get()); };
    const auto listFromTop = page->bounds().height() - root->tableScrollView->frame().maxY();
    const double actionFromRight = page->bounds().width() - inPage(*root->featureBtn).maxX();
    const auto list = root->tableScrollView->frame();
    const double paneFromMiddle =
        inPage(*root->childTabViewController->view()).midX() - (list.maxX() + page->bounds().width()) / 2;

    page->setFrameSize({page->frame().width() + 300, page->frame().height() + 200});
    EXPECT_EQ(root->tableScrollView->frame().height(), list.height() + 200);
    EXPECT_EQ(page->bounds().height() - root->tableScrollView->frame().maxY(), listFromTop);
    EXPECT_EQ(page->bounds().width() - inPage(*root->featureBtn).maxX(), actionFromRight);
    EXPECT_EQ(inPage(*root->childTabViewController->view()).midX() - (list.maxX() + page->bounds().width()) / 2,
              paneFromMiddle);
    EXPECT_EQ(root->childTabViewController->view()->frame().size, VelmoraWiFiTabViewController::paneSize);
}

TEST_F(AlternateWiFiTest, TheToolListSwitchesTabsAndTheFeatureButton) {
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->tableViews->numberOfRows(), 2);
    const auto& tools = root->windowDelegate()->featureInfo()->categoryInfo;
    for (int row = 0; row < 2; ++row) {
        const auto cell =
            std::dynamic_pointer_cast<VelmoraWiFiDetailCategoryCellView>(root->tableViews->viewAt(0, row, true));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleTextField.lock()->stringValue(),
                  AlternateStyling::displayText(tools[static_cast<std::size_t>(row)].title));
    }
    EXPECT_EQ(root->tableViews->delegate()->viewFor(*root->tableViews, nullptr, 2), nullptr);
    EXPECT_EQ(root->childTabViewController->selectedTabViewItemIndex(), 0);
    EXPECT_FALSE(root->featureBtn->isHidden());
    EXPECT_EQ(root->featureBtn->title(), "Test");

    choose(*root->tableViews, 1);
    EXPECT_EQ(root->childTabViewController->selectedTabViewItemIndex(), 1);
    EXPECT_EQ(root->currentCategoryIndex(), 1);
    EXPECT_TRUE(root->featureBtn->isHidden());
    EXPECT_TRUE(root->featureBtnBg->isHidden());
    // The feature button does nothing on the network list.
    root->featureAction();
    EXPECT_FALSE(tab<VelmoraWiFiNetworkSpeedViewController>(*root, 0)->speedTest()->running());

    // Back and in again: the same tool is still shown.
    root->backAction();
    shown<VelmoraWiFiOverViewController>()->analyzerBtn->performClick();
    EXPECT_EQ(root->childTabViewController->selectedTabViewItemIndex(), 1);
    choose(*root->tableViews, 0);
    EXPECT_EQ(root->childTabViewController->selectedTabViewItemIndex(), 0);
    EXPECT_FALSE(root->featureBtn->isHidden());
}

TEST_F(AlternateWiFiTest, TheSpeedTestReadsLinesAndTheButtonComesBackAfterEveryEnd) {
    struct Case {
        std::string name, script;
        std::string delay, download, upload, notice;
    };
    // A line may come in pieces; the delay's "ms" is in its own line only.
    const Case cases[] = {
        {"good", "printf 'Ping: 20.1 ms\\nDown'; sleep 0.3; printf 'load: 93.4 Mbit/s\\nUpload: 11.0 Mbit/s\\n'",
         " 20.1 ms", " 93.4 Mbit/s", " 11.0 Mbit/s", ""},
        {"failing", "echo 'Ping: 31 ms'; echo 'ERROR: <urlopen error timed out>' >&2; exit 3", " 31 ms", "0", "0",
         "The speed test failed. ERROR: <urlopen error timed out>"},
        {"missing", "", "0", "0", "0", "The speed-test program speedtest-cli is not installed."},
    };
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    const auto speed = tab<VelmoraWiFiNetworkSpeedViewController>(*root, 0);
    ASSERT_NE(speed, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        speed->setSpeedCustomView();  // every figure back at "0"
        platform::ProgramPaths::replace("speedtest-cli", test.script.empty() ? ui.root() + "/no-such-program"
                                                                             : fakeProgram("speedtest-cli", test.script));
        root->featureBtn->performClick();
        EXPECT_FALSE(root->featureBtn->isEnabled());
        EXPECT_EQ(root->featureBtn->title(), "Testing");
        root->featureBtn->performClick();  // disabled: no second run
        ASSERT_TRUE(pumpUntil([&] { return root->featureBtn->isEnabled(); }));
        EXPECT_EQ(root->featureBtn->title(), "Test");
        EXPECT_EQ(speed->speedViewDict.at("Network Delay")->stringValue(), test.delay);
        EXPECT_EQ(speed->speedViewDict.at("Download Speed")->stringValue(), test.download);
        EXPECT_EQ(speed->speedViewDict.at("Upload Speed")->stringValue(), test.upload);
        EXPECT_EQ(speed->noticeTextField->isHidden(), test.notice.empty());
        EXPECT_EQ(speed->noticeTextField->stringValue(), test.notice);
    }
    // A language change puts the figures back at "0".
    speed->SwitchLanguage();
    EXPECT_EQ(speed->speedViewDict.at("Download Speed")->stringValue(), "0");
}

TEST_F(AlternateWiFiTest, TheInformationRowsFillInAndOneTimerRunsWhileShown) {
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    const auto speed = tab<VelmoraWiFiNetworkSpeedViewController>(*root, 0);
    ASSERT_EQ(speed->infoValues.size(), 6u);
    const auto value = [&](const std::string& key) {
        const auto at = std::find(speed->wifiInfo.begin(), speed->wifiInfo.end(), key) - speed->wifiInfo.begin();
        return speed->infoValues.at(static_cast<std::size_t>(at))->stringValue();
    };
    // Each row is read on its own, so each may come in later than another.
    EXPECT_TRUE(pumpUntil([&] { return value("IP") == "127.0.0.2"; }));
    EXPECT_TRUE(pumpUntil([&] { return value("Connecting Device") == "2"; }));
    EXPECT_TRUE(pumpUntil([&] { return value("Signal") == "-80 (Not Good)"; })) << value("Signal");
    EXPECT_TRUE(pumpUntil([&] { return value("Gateway") == "Unkown"; })) << value("Gateway");
    EXPECT_TRUE(pumpUntil([&] { return speed->wifiNameTextField->stringValue() == "Home"; }));
    EXPECT_TRUE(speed->refreshing());

    // A value not read stays the plain "Unkown" in every language, as on the standard page; the
    // rows are built again, empty, and filled in.
    SwitchLanguageService::changeLanguage("ja");
    speed->SwitchLanguage();  // replaces the timer
    ASSERT_NE(AlternateStyling::displayText("Unkown"), "Unkown");
    EXPECT_TRUE(pumpUntil([&] { return value("Gateway") == "Unkown" && value("IP") == "127.0.0.2"; }))
        << value("Gateway");
    SwitchLanguageService::changeLanguage("en");
    EXPECT_TRUE(speed->refreshing());
    choose(*root->tableViews, 1);
    EXPECT_FALSE(speed->refreshing());
    choose(*root->tableViews, 0);
    EXPECT_TRUE(speed->refreshing());
    root->backAction();
    EXPECT_FALSE(speed->refreshing());
}

// The speed tab shares the standard pane's flow: why there are no readings is said below the
// figures, and a refresh while the sweep runs starts no second one, its row showing the last count
// until the running sweep's answer fills it.
TEST_F(AlternateWiFiTest, TheSpeedTabSaysWhyThereAreNoReadingsAndSweepsOnceAtATime) {
    std::promise<void> release;
    const auto held = release.get_future().share();
    readings->duringSweep = [held] { held.wait(); };
    readings->why = "NetworkManager is not running";
    readings->segment.addresses = {"127.0.0.3", "127.0.0.4", "127.0.0.5"};
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    const auto speed = tab<VelmoraWiFiNetworkSpeedViewController>(*root, 0);
    ASSERT_NE(speed, nullptr);
    const auto devices = [&] {
        const auto at = std::find(speed->wifiInfo.begin(), speed->wifiInfo.end(), "Connecting Device") -
                        speed->wifiInfo.begin();
        return speed->infoValues.at(static_cast<std::size_t>(at))->stringValue();
    };
    ASSERT_TRUE(pumpUntil([&] { return !speed->noticeTextField->isHidden(); }));
    EXPECT_EQ(speed->noticeTextField->stringValue(), "NetworkManager is not running");
    ASSERT_TRUE(pumpUntil([&] { return readings->sweeps == 1; }));
    speed->setWIFIInfView();  // the 300-second refresh, while the sweep runs
    EXPECT_EQ(devices(), "Calculating");
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return devices() == "3"; }));
    EXPECT_EQ(readings->sweeps, 1);
}

TEST_F(AlternateWiFiTest, TheKnownNetworksShowPasswordsOnRequestAndJoin) {
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    choose(*root->tableViews, 1);
    const auto known = tab<VelmoraWiFiNetworkSweepingViewController>(*root, 1);
    ASSERT_NE(known, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return known->detailTableView->numberOfRows() == 3; }));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(known->featureTextField->stringValue(), "History WiFi");
    const auto row = [&](int tableRow) {
        return std::dynamic_pointer_cast<WIFISweepTableCellView>(known->detailTableView->viewAt(0, tableRow, true));
    };
    const auto rowOf = [&](const std::string& name) {
        for (int r = 1; r < known->detailTableView->numberOfRows(); ++r)
            if (row(r)->titleTextField->stringValue() == name) return r;
        return -1;
    };
    const int cafe = rowOf("Cafe");
    ASSERT_GT(cafe, 0);
    EXPECT_EQ(row(cafe)->passwordTextField->stringValue(), "******");

    // No password kept: said, and the box goes back off.
    auto& modal = platform::ModalHost::shared();
    known->showPasswordAction(cafe - 1, 1);
    ASSERT_TRUE(pumpUntil([&] { return !modal.questions().empty(); }));
    EXPECT_EQ(modal.questions().back(), "Error");
    drainMain();
    EXPECT_EQ(row(cafe)->isShowPasswordBtn->state(), 0);

    wireless->passwords["Cafe"] = "latte 42";
    known->showPasswordAction(cafe - 1, 1);
    ASSERT_TRUE(pumpUntil([&] { return row(cafe)->passwordTextField->stringValue() == "latte 42"; }));
    known->showPasswordAction(cafe - 1, 0);  // known now: masked again without asking
    ASSERT_TRUE(pumpUntil([&] { return row(cafe)->passwordTextField->stringValue() == "******"; }));

    // The switch joins nothing, whether a password is known or not: it says so and goes back off.
    for (const int entry : {cafe, rowOf("Home")}) {
        const auto asked = modal.questions().size();
        row(entry)->connectToWIFIBtn->performClick();
        ASSERT_EQ(modal.questions().size(), asked + 1);
        EXPECT_EQ(modal.questions().back(), "Error");
        EXPECT_EQ(row(entry)->connectToWIFIBtn->state(), 0);
    }
    drainMain();
    EXPECT_TRUE(wireless->joins.empty());
    EXPECT_EQ(WIFIWindowController::windowController(), nullptr);
    EXPECT_EQ(requests, 1) << "nor is the list asked for again";

    // Showing the tab again asks again; the rows stay meanwhile.
    choose(*root->tableViews, 0);
    history.erase("Home");
    choose(*root->tableViews, 1);
    ASSERT_TRUE(pumpUntil([&] { return known->detailTableView->numberOfRows() == 2; }));
    EXPECT_EQ(requests, 2);
}

// An install that could not ask for the password: the tab says the install's own reason, how to
// install what is missing, whole in every language.
TEST_F(AlternateWiFiTest, AHelperThatCannotBeInstalledIsSaidWholeAboveTheKnownNetworks) {
    KnownNetworkList::setStandardRequest([](KnownNetworksRequest::Answered answered) { answered(std::nullopt, "1022"); });
    const auto root = openAnalyser();
    ASSERT_NE(root, nullptr);
    choose(*root->tableViews, 1);
    const auto known = tab<VelmoraWiFiNetworkSweepingViewController>(*root, 1);
    ASSERT_NE(known, nullptr);
    for (const char* language : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        SwitchLanguageService::changeLanguage(language);
        known->noticeTextField->setHidden(true);
        known->initData();
        ASSERT_TRUE(pumpUntil([&] { return !known->noticeTextField->isHidden(); }));
        EXPECT_EQ(known->noticeTextField->stringValue(), AlternateStyling::displayText(noAuthorizationAgentText));
        wifitest::expectWholeNoticeAbove(*known->noticeTextField, *known->detailScrollView, language);
    }
    SwitchLanguageService::changeLanguage("en");
}

}  // namespace
}  // namespace sweepora
