/*
 * Scans and cleans temporary browser homes through PrivacyService and checks what its callbacks
 * deliver. The fixtures write the browser data first, then scan() runs a scan on a background
 * queue and pumps the main queue until the result is in. The clean test ticks some kinds of such a
 * result and hands it to cleanBrowser. ScanStatus is state shared between the tests and looked up
 * by a feature's finder, so they reset it before checking it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Privacy/PrivacyService.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

using namespace std::chrono_literals;

struct ScanReport {
    std::vector<float> percents;
    std::optional<FeatureInfo> result;
    // Starts at -1, which no sum of sizes gives, so a total that never arrived can't pass for the
    // 0 of an empty scan.
    int64_t total = -1;
};

// Turns the callbacks into a blocking call. The lambdas write to the local report by reference, so
// the wait has to come before the return.
ScanReport scan(const FeatureInfo& feature, const std::string& version) {
    ScanReport report;
    PrivacyService::scanPrivacy(
        feature, version, {}, [&](float value) { report.percents.push_back(value); }, {},
        [&](FeatureInfo result, int64_t total) {
            report.result = std::move(result);
            report.total = total;
        },
        platform::DispatchQueue::global());
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return report.result.has_value(); }, 20s));
    return report;
}

TEST(PrivacyService, ScansEveryBrowserFoundInOrder) {
    Service::ScanStatus::reset();
    privacytest::BrowserHome home;
    privacytest::fillChromium(home.chromiumProfile(), "/nowhere");
    privacytest::fillSafari(home.safariFolder(), "/nowhere");
    // The old category must not survive the scan: two browsers are found and exactly two
    // categories are expected, while the title is carried over.
    FeatureInfo feature{.finder = 10, .title = "Privacy", .categoryInfo = {CategoryInfo{.title = "old"}}};
    auto report = scan(feature, "pro");
    // Each value is a step of a third, not a running total; the clean below reports a growing 1/3,
    // then 2/3.
    EXPECT_THAT(report.percents, ::testing::ElementsAre(1.0f / 3.0f, 1.0f / 3.0f));
    ASSERT_EQ(report.result->categoryInfo.size(), 2u);
    EXPECT_EQ(report.result->title, "Privacy");
    const auto& safari = report.result->categoryInfo[1];
    EXPECT_EQ(safari.title, "Safari");
    EXPECT_EQ(safari.finder, 1);
    int64_t sum = 0;
    for (const auto& category : report.result->categoryInfo) {
        int64_t details = 0;
        for (const auto& detail : category.details) details += detail->size;
        EXPECT_EQ(category.size, details);
        sum += category.size;
    }
    EXPECT_EQ(report.total, sum);
    EXPECT_EQ(Service::ScanStatus::value(10), static_cast<int>(Service::ScanState::end));
}

TEST(PrivacyService, AnUnknownVersionStartsNothingAndCallsNothingBack) {
    privacytest::BrowserHome home;
    privacytest::fillSafari(home.safariFolder(), "/nowhere");
    // One serial queue for both scans makes the second a fence for the first; on the global queue
    // they could overlap.
    const auto serial = platform::DispatchQueue::serial("unknown version");
    for (const char* version : {"Pro", ""}) {
        Service::ScanStatus::reset();
        bool called = false;
        PrivacyService::scanPrivacy(
            FeatureInfo{.finder = 10}, version, {}, [&](float) { called = true; }, {},
            [&](FeatureInfo, int64_t) { called = true; }, serial);
        // A scan run after it is done only once everything submitted before it has run.
        std::optional<FeatureInfo> after;
        PrivacyService::scanPrivacy(
            FeatureInfo{.finder = 11}, "pro", {}, {}, {}, [&](FeatureInfo result, int64_t) { after = result; },
            serial);
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return after.has_value(); }, 20s));
        EXPECT_FALSE(called) << version;
        EXPECT_EQ(Service::ScanStatus::value(10), static_cast<int>(Service::ScanState::start)) << version;
    }
}

TEST(PrivacyService, CleanRunsAfterTheScanBeforeItAndReportsWhatWentAndWhatDidNot) {
    Service::ScanStatus::reset();
    privacytest::BrowserHome home;
    std::string profile = home.chromiumProfile();
    privacytest::fillChromium(profile, "/nowhere");
    FeatureInfo feature = *scan(FeatureInfo{.finder = 10}, "regular").result;
    auto& chromium = feature.categoryInfo.at(0);
    for (auto& kind : chromium.details)
        if (kind->title == "Cookies" || kind->title == "Visit History") {
            kind->state = 1;
            for (auto& record : kind->children) record->state = 1;
        }
    // -1 stands for partly ticked: two of the browser's kinds are ticked and the rest are not.
    chromium.state = -1;

    // Taken only after the scan, since a scan under this lock would list no visits and leave the
    // clean nothing to fail on.
    privacytest::HeldDatabase browser(profile + "/History");
    std::vector<double> progress;
    std::optional<std::tuple<int64_t, int64_t, std::vector<CleanFailure>>> done;
    platform::DispatchQueue::global().async([&] {
        PrivacyService::cleanBrowser(
            feature, [&](double value) { progress.push_back(value); },
            [&](int64_t size, int64_t number, std::vector<CleanFailure> failures) {
                done.emplace(size, number, failures);
            });
    });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return done.has_value(); }, 20s));
    EXPECT_THAT(progress, ::testing::ElementsAre(1.0 / 3.0, 2.0 / 3.0));
    auto [size, number, failures] = *done;
    // Three cookies at a flat 512 bytes each make 1536; the three held visits add to neither
    // figure.
    EXPECT_EQ(number, 3);
    EXPECT_EQ(size, 3 * 512);
    EXPECT_THAT(failures, ::testing::ElementsAre(CleanFailure{"Chromium: Default/History", DatabaseProblem::Locked}));
    EXPECT_EQ(privacytest::count(profile + "/Cookies", "cookies"), 0);
    const auto& visits = chromium.details.at(static_cast<std::size_t>(PrivacyInfos::BowserList::Visit));
    EXPECT_EQ(visits->children.size(), 3u);
    EXPECT_EQ(visits->state, 1) << "the visits stay listed and ticked";
    EXPECT_EQ(chromium.state, -1);
}

}  // namespace
}  // namespace sweepora
