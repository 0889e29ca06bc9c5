#include "App/Screens/Clean/Flow/ScanFlow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "App/Screens/Clean/Flow/AccessProbe.h"
#include "App/Screens/Clean/Flow/ScanTexts.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/App/Screens/Clean/Flow/FlowTestSupport.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using namespace flowtest;
using Look = ScanFlow::Look;

// Feature numbers of their own, so that the process-wide scan-state table holds nothing of them.
int64_t freshFinder() {
    static std::atomic<int64_t> next{9100};
    return next++;
}

// What the display was told.
struct Seen {
    std::vector<Look> looks;
    std::vector<std::string> paths;
    std::vector<int> percents;
    std::vector<float> rings;
    std::vector<std::pair<int64_t, int64_t>> categories;
    std::optional<int64_t> ended;
    int handOvers = 0;
    int starts = 0;
    std::vector<std::string> denied;
};

ScanFlow::Display displayInto(Seen& seen) {
    ScanFlow::Display display;
    display.lookChanged = [&](Look look) { seen.looks.push_back(look); };
    display.scanStarted = [&] { ++seen.starts; };
    display.pathChanged = [&](const std::string& path) { seen.paths.push_back(path); };
    display.percentChanged = [&](int text, float ring) {
        seen.percents.push_back(text);
        seen.rings.push_back(ring);
    };
    display.categoryDone = [&](int64_t index, int64_t size) { seen.categories.emplace_back(index, size); };
    display.scanEnded = [&](int64_t total) { seen.ended = total; };
    display.handOver = [&] { ++seen.handOvers; };
    display.accessDenied = [&](const std::string& folder) { seen.denied.push_back(folder); };
    return display;
}

// A scanner that only keeps its callbacks, for the test to call.
struct HeldScanner {
    std::atomic<int> launches{0};
    std::optional<ScanReports> reports;
    std::mutex lock;
    ScanLauncher launcher() {
        return [this](const FeatureInfo&, const std::string&, ScanReports given, platform::DispatchQueue) {
            std::lock_guard guard(lock);
            reports = std::move(given);
            ++launches;
            return true;
        };
    }
    ScanReports held() {
        std::lock_guard guard(lock);
        return *reports;
    }
};

class ScanFlowTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeWindow> window = windowWith(freshFinder(), 3);
    Seen seen;
    HeldScanner scanner;
    std::shared_ptr<ScanFlow> flow = ScanFlow::make([this] { return window; }, displayInto(seen), scanner.launcher());

    void startAndWaitForScanner() {
        flow->scanAction();
        ASSERT_TRUE(pumpUntil([&] { return scanner.launches == 1; }));
    }
};

// The start is recorded when the button is pressed: the second press, before the scanner has even
// run, stops the scan instead of starting another one.
TEST_F(ScanFlowTest, ASecondPressBeforeTheScannerRunsCannotStartASecondScan) {
    const std::function<bool(const FeatureInfo&, const std::string&, ScanReports, platform::DispatchQueue)> slow =
        [&](const FeatureInfo& feature, const std::string& version, ScanReports reports, platform::DispatchQueue queue) {
            std::this_thread::sleep_for(50ms);
            return scanner.launcher()(feature, version, std::move(reports), queue);
        };
    flow = ScanFlow::make([this] { return window; }, displayInto(seen), slow);
    flow->scanAction();
    EXPECT_EQ(flow->look(), Look::running);
    flow->scanAction();
    EXPECT_EQ(flow->look(), Look::stopping);
    flow->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return scanner.launches >= 1; }));
    settle();
    EXPECT_EQ(scanner.launches, 1);
    EXPECT_EQ(Service::ScanStatus::value(window->feature->finder), static_cast<int>(Service::ScanState::suspend));
    EXPECT_EQ(seen.starts, 1);
}

// A feature without a scanner still ends, with nothing found, and then offers View.
TEST_F(ScanFlowTest, EveryScanEndsEvenWithoutAScanner) {
    flow = ScanFlow::make([this] { return window; }, displayInto(seen), ScanServices::launch);
    window->feature->finder = 9999;
    flow->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return seen.ended.has_value(); }));
    EXPECT_EQ(*seen.ended, 0);
    EXPECT_EQ(flow->look(), Look::finished);
    EXPECT_EQ(Service::ScanStatus::value(9999), static_cast<int>(Service::ScanState::end));
    ASSERT_TRUE(pumpUntil([&] { return !seen.looks.empty() && seen.looks.back() == Look::finished; }));
    flow->scanAction();
    EXPECT_EQ(seen.handOvers, 1);
}

// Tests of the shipped feature numbers start from the scan-state table as at launch.
class ShippedFinderTest : public ::testing::Test {
protected:
    ShippedFinderTest() { Service::ScanStatus::reset(); }
};
using ScanServicesTest = ShippedFinderTest;
using AccessProbeTest = ShippedFinderTest;

// Every scanner ends its scan, also for a version it has no walk for, so no page keeps its scanning
// look forever.
TEST_F(ScanServicesTest, EveryFeaturesScanEndsWhateverTheVersion) {
    for (int64_t finder = 0; finder <= 7; ++finder) {
        auto window = windowWith(finder, 2);
        window->module->version = "none";
        Seen seen;
        auto flow = ScanFlow::make([&] { return window; }, displayInto(seen), ScanServices::launch);
        flow->scanAction();
        EXPECT_TRUE(pumpUntil([&] { return seen.ended.has_value(); })) << finder;
        EXPECT_EQ(flow->look(), Look::finished) << finder;
    }
}

// The table's change signal moves the look: Ready, Running, Stopping, Finished.
TEST_F(ScanFlowTest, TheLookFollowsTheScanStateTable) {
    EXPECT_EQ(flow->look(), Look::ready);
    startAndWaitForScanner();
    flow->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return !seen.looks.empty() && seen.looks.back() == Look::stopping; }));
    Service::ScanStatus::set(window->feature->finder, Service::ScanState::end);
    scanner.held().done({});
    ASSERT_TRUE(pumpUntil([&] { return !seen.looks.empty() && seen.looks.back() == Look::finished; }));
    EXPECT_EQ(seen.looks.front(), Look::running);
    // Re-scan only from Finished; it scans again.
    flow->rescanAction();
    EXPECT_EQ(flow->look(), Look::running);
    flow->rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return scanner.launches == 2; }));
    settle();
    EXPECT_EQ(scanner.launches, 2);
}

TEST_F(ScanFlowTest, ResultsAreWrittenIntoTheWindowAndLateReportsIgnored) {
    // A category the last scan found and this one does not: it shows this scan's result, nothing.
    window->feature->categoryInfo[2].size = 7;
    window->feature->categoryInfo[2].details = {node(0, 7, 1)};
    startAndWaitForScanner();
    const auto reports = scanner.held();
    ScanOutcome outcome;
    outcome.results[0] = {{node(0, 10, 1)}, std::make_shared<Folder>(platform::URL{}, 4, 1, 6, 1)};
    outcome.results[1] = {{}, std::make_shared<Folder>(platform::URL{}, 0, 0, 5, 1)};
    outcome.results[9] = {{node(0, 1, 1)}, std::make_shared<Folder>(platform::URL{}, 0, 0, 1, 1)};  // no such category
    reports.done(outcome);
    ASSERT_TRUE(pumpUntil([&] { return seen.ended.has_value(); }));
    EXPECT_EQ(*seen.ended, 10 + 5);
    const auto& categories = window->feature->categoryInfo;
    EXPECT_EQ(categories[0].size, 10);
    EXPECT_EQ(categories[0].details.size(), 1u);
    EXPECT_EQ(categories[1].size, 5);
    EXPECT_EQ(categories[2].size, 0);
    EXPECT_TRUE(categories[2].details.empty());
    EXPECT_EQ(flow->ringFraction(), 1.0f);

    // Everything that comes after the end is dropped, on every road.
    reports.progress("/late/path", 1);
    reports.showPercent(0.5f);
    reports.singleDone(0, 99);
    reports.done({});
    settle();
    EXPECT_TRUE(seen.paths.empty());
    EXPECT_TRUE(seen.percents.empty());
    EXPECT_TRUE(seen.categories.empty());
    EXPECT_EQ(categories[0].size, 10);
}

TEST_F(ScanFlowTest, AWholeFeatureReplacesTheWindowsFeature) {
    startAndWaitForScanner();
    ScanOutcome outcome;
    outcome.feature = *window->feature;
    outcome.feature->categoryInfo.resize(1);
    outcome.feature->categoryInfo[0].details = {node(0, 3, 1)};
    outcome.size = 3;
    scanner.held().done(outcome);
    ASSERT_TRUE(pumpUntil([&] { return seen.ended.has_value(); }));
    EXPECT_EQ(*seen.ended, 3);
    EXPECT_EQ(window->feature->categoryInfo.size(), 1u);
}

// Reports add up to 1.1 for a whole scan: the text reaches 100 and stays there, the ring runs behind.
TEST_F(ScanFlowTest, ThePercentIsClampedAndTheRingRunsBehind) {
    startAndWaitForScanner();
    const auto reports = scanner.held();
    reports.showPercent(0.3f);
    ASSERT_TRUE(pumpUntil([&] { return seen.percents.size() == 1; }));
    EXPECT_EQ(seen.percents.back(), 27);
    EXPECT_NEAR(seen.rings.back(), 0.25f, 1e-5);
    reports.showPercent(0.6f);
    ASSERT_TRUE(pumpUntil([&] { return seen.percents.size() == 2; }));
    EXPECT_EQ(seen.percents.back(), 81);
    reports.showPercent(0.3f);  // 1.2 in all: the formula alone would read 109
    ASSERT_TRUE(pumpUntil([&] { return seen.percents.size() == 3; }));
    EXPECT_EQ(seen.percents.back(), 100);
    EXPECT_EQ(flow->percent(), 1.0f);
    EXPECT_NEAR(seen.rings.back(), 0.95f, 1e-5);
}

// The separate View button: a running scan is asked to stop, and the results are handed over once,
// when the table says the scan has ended and its results are in, however long that takes; a pending
// stop opens them at once.
TEST_F(ScanFlowTest, ViewWaitsForTheStoppedScanToEndWithItsResults) {
    std::vector<bool> waits;
    auto display = displayInto(seen);
    display.waitingForEnd = [&](bool waiting) { waits.push_back(waiting); };
    flow = ScanFlow::make([this] { return window; }, display, scanner.launcher());
    startAndWaitForScanner();
    flow->viewAction();
    flow->viewAction();  // a second press while waiting changes nothing
    EXPECT_EQ(Service::ScanStatus::value(window->feature->finder), static_cast<int>(Service::ScanState::suspend));
    EXPECT_EQ(waits, std::vector<bool>{true});
    settle(50ms);
    EXPECT_EQ(seen.handOvers, 0);
    Service::ScanStatus::set(window->feature->finder, Service::ScanState::end);
    settle(50ms);
    EXPECT_EQ(seen.handOvers, 0) << "ended in the table, but the results are not in yet";
    scanner.held().done({});
    ASSERT_TRUE(pumpUntil([&] { return seen.handOvers == 1; }));
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    EXPECT_TRUE(seen.ended.has_value());

    flow->rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return scanner.launches == 2; }));
    flow->scanAction();
    EXPECT_EQ(flow->look(), Look::stopping);
    flow->viewAction();
    EXPECT_EQ(seen.handOvers, 2) << "a pending stop opens the results at once";
    EXPECT_FALSE(flow->waitingForEnd());
}

// A result screen opened during a pending stop hears, with its feature as the sender, once the
// stopped scan's results are in the window's feature: before, what it would read is not yet there.
TEST_F(ScanFlowTest, TheWindowSaysWhenTheResultsAreIn) {
    std::vector<std::size_t> heard;
    const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        ScanFlow::resultsInNotification, &*window->feature, [&](const platform::Notification&) {
            heard.push_back(window->feature->categoryInfo[0].details.size());
        });
    startAndWaitForScanner();
    flow->scanAction();
    flow->viewAction();
    EXPECT_EQ(seen.handOvers, 1);
    settle(50ms);
    EXPECT_TRUE(heard.empty());
    ScanOutcome outcome;
    outcome.results[0] = {{node(0, 10, 1)}, std::make_shared<Folder>(platform::URL{}, 4, 1, 6, 1)};
    scanner.held().done(std::move(outcome));
    ASSERT_TRUE(pumpUntil([&] { return seen.ended.has_value(); }));
    EXPECT_EQ(heard, std::vector<std::size_t>{1});
}

// A page whose button views without a scan: it views before any scan and while a stopped scan
// winds down, re-scan starts the first scan, and a scan that starts at a tenth shows 9 % first.
TEST_F(ScanFlowTest, AButtonThatViewsWithoutAScanLeavesTheFirstScanToReScan) {
    flow = ScanFlow::make([this] { return window; }, displayInto(seen), scanner.launcher(),
                          {.viewsWithoutScan = true, .startsAt = 0.1f});
    flow->scanAction();
    EXPECT_EQ(seen.handOvers, 1);
    settle(50ms);
    EXPECT_EQ(scanner.launches, 0);
    flow->rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return scanner.launches == 1; }));
    EXPECT_EQ(seen.percents, std::vector<int>{9});
    EXPECT_NEAR(seen.rings.front(), 0.05f, 1e-5);
    scanner.held().showPercent(0.2f);
    ASSERT_TRUE(pumpUntil([&] { return seen.percents.size() == 2; }));
    EXPECT_EQ(seen.percents.back(), 27) << "the reports add to the tenth it started at";
    flow->scanAction();
    EXPECT_EQ(flow->look(), Look::stopping);
    EXPECT_EQ(seen.handOvers, 1) << "the running scan was stopped, not viewed";
    flow->scanAction();
    EXPECT_EQ(seen.handOvers, 2);
    flow->rescanAction();
    settle(50ms);
    EXPECT_EQ(scanner.launches, 1) << "no second scan while the first winds down";
}

// What a skin sets: the path line's length, and no access check for screens that need none.
TEST_F(ScanFlowTest, TheSkinSetsThePathLengthAndTheAccessCheck) {
    int asked = 0;
    flow = ScanFlow::make([this] { return window; }, displayInto(seen), scanner.launcher(),
                          {.pathUnits = 30, .probes = [&](int64_t) { return ++asked, false; }});
    startAndWaitForScanner();
    EXPECT_EQ(asked, 1);
    scanner.held().progress(std::string(30, 'a'), 0);
    ASSERT_TRUE(pumpUntil([&] { return seen.paths.size() == 1; }));
    EXPECT_EQ(seen.paths.back(), std::string(30, 'a'));
    scanner.held().progress(std::string(31, 'a'), 0);
    ASSERT_TRUE(pumpUntil([&] { return seen.paths.size() == 2; }));
    EXPECT_EQ(seen.paths.back(), std::string(30, 'a') + "...");
}

// A scanner that reports every file of a large tree costs a redraw only every `redrawInterval`.
TEST_F(ScanFlowTest, ReportsAreCoalescedToFewRedraws) {
    startAndWaitForScanner();
    const auto reports = scanner.held();
    const auto began = std::chrono::steady_clock::now();
    std::atomic<bool> walked{false};
    std::thread walker([&] {
        for (int i = 0; i < 200'000; ++i) {
            reports.progress("/home/user/file" + std::to_string(i), 1);
            if (i % 1000 == 0) reports.showPercent(0.005f);
        }
        walked = true;
    });
    pumpUntil([&] { return walked.load(); });
    walker.join();
    settle();
    const auto elapsed = std::chrono::steady_clock::now() - began;
    const auto intervals = elapsed / ScanFlow::redrawInterval;
    EXPECT_GE(seen.paths.size(), 1u);
    EXPECT_LE(static_cast<long>(seen.paths.size()), intervals + 2);
    EXPECT_EQ(seen.paths.back(), "/home/user/file199999");
    EXPECT_NEAR(flow->percent(), 1.0f, 0.01);
}

// A feature whose folder the system will not list is not scanned; the page says which folder and
// keeps its Ready look. Run as an unprivileged user, as root reads everything.
TEST_F(AccessProbeTest, AnUnreadableRootStopsTheScanAndNamesTheFolder) {
    testsupport::TempDir dir;
    chmod(dir.path().c_str(), 0755);
    const std::string locked = dir.mkdir("Mail");
    const std::string open = dir.mkdir("Photos");
    chmod(open.c_str(), 0755);
    chmod(locked.c_str(), 0);
    EXPECT_EQ(AccessProbe::unreadableFolder({dir / "missing", open}), std::nullopt);
    EXPECT_EXIT(
        {
            if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
            if (AccessProbe::unreadableFolder({dir / "missing", open, locked}) != locked) std::_Exit(3);
            auto window = windowWith(2, 1);
            FeatureInfo& feature = *window->feature;
            feature.finder = 2;
            feature.categoryURL.push_back({0, {{0, platform::URL::fileURLWithPath(locked), ""}}, "", std::nullopt});
            Seen seen;
            HeldScanner scanner;
            auto flow = ScanFlow::make([&] { return window; }, displayInto(seen), scanner.launcher());
            flow->scanAction();
            settle();
            const bool refused = seen.denied == std::vector<std::string>{locked} && scanner.launches == 0 &&
                                 flow->look() == Look::ready && seen.starts == 0;
            std::_Exit(refused ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ScanTextsTest, PathsAreCutAtFortyUnitsWithoutSplittingACharacter) {
    const std::string forty(40, 'a');
    EXPECT_EQ(ScanTexts::shownPath(forty), forty);
    EXPECT_EQ(ScanTexts::shownPath(forty + "b"), forty + "...");
    // U+1F600 is two UTF-16 units: at units 39 and 40 it would be split, so it stays out.
    const std::string face = "\xF0\x9F\x98\x80";
    EXPECT_EQ(ScanTexts::shownPath(std::string(39, 'a') + face + "z"), std::string(39, 'a') + "...");
    EXPECT_EQ(ScanTexts::shownPath(std::string(38, 'a') + face), std::string(38, 'a') + face);
    // Bytes that are not UTF-8 count one unit each and are kept as they are.
    EXPECT_EQ(ScanTexts::shownPath(std::string(40, '\xFF')), std::string(40, '\xFF'));
    const std::vector<std::pair<float, int>> percents{{0.3f, 27}, {0.55f, 50}, {1.0f, 90}, {1.1f, 100}, {1.2f, 100}, {-0.1f, 0}};
    for (const auto& [fraction, text] : percents) EXPECT_EQ(ScanTexts::percentText(fraction), text) << fraction;
}

}  // namespace
}  // namespace sweepora
