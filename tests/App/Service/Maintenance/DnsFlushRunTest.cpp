/*
 * Drives DnsFlushRun with a fake sender in place of the helper, so the test decides when and how
 * each request is answered. A flush goes through FakeRoad, which keeps the receiver; the test then
 * calls finished or installFail on it, and the result reaches Outcomes while the main queue is
 * pumped. Redirected places keep the recorded time of the last flush inside a temporary folder, so
 * each test starts without one.
 */
#include "App/Service/Maintenance/DnsFlushRun.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace sweepora {
namespace {

using namespace std::chrono_literals;

// Holds each request it is given until the test answers it.
struct FakeRoad {
    // Both vectors grow together, so requests[i] and types[i] belong to the same flush.
    std::vector<std::shared_ptr<DeleteFilesProgressProtocol>> requests;
    std::vector<int64_t> types;
    // The returned function captures this, so the FakeRoad must outlive the run that holds it; the
    // tests declare it first.
    DnsFlushRun::Sender sender() {
        return [this](const Folders&, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t type) {
            requests.push_back(std::move(receiver));
            types.push_back(type);
        };
    }
};

struct Outcomes {
    std::vector<DnsFlushRun::Outcome> seen;
    DnsFlushRun::Done done() {
        return [this](const DnsFlushRun::Outcome& outcome) { seen.push_back(outcome); };
    }
    // Pumping the main queue lets results delivered there arrive during the wait. The comparison
    // accepts more than count, and after 5 seconds the wait gives up.
    bool waitFor(size_t count) {
        return platform::DispatchQueue::pumpMainUntil([&] { return seen.size() >= count; }, 5s);
    }
};

TEST(DnsFlushRunTest, OnlyTheHelpersSuccessCountsAndIsRecorded) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    EXPECT_EQ(DnsFlushRun::lastFlushText(), "");
    FakeRoad road;
    DnsFlushRun run(road.sender());
    Outcomes outcomes;

    run.flush(outcomes.done());
    ASSERT_EQ(road.types, (std::vector<int64_t>{32}));
    // The title in the failure list becomes the outcome's reason, and a failed flush must leave no
    // time on record.
    road.requests[0]->finished(false, {{"No resolver cache runs", {}}}, -1);
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_FALSE(outcomes.seen[0].flushed);
    EXPECT_EQ(outcomes.seen[0].failure, "No resolver cache runs");
    EXPECT_FALSE(DnsFlushRun::lastFlush());

    // A helper out of reach: the install's own reason, as every road to the helper says it.
    run.flush(outcomes.done());
    road.requests[1]->installFail("error", -1);
    ASSERT_TRUE(outcomes.waitFor(2));
    EXPECT_FALSE(outcomes.seen[1].flushed);
    EXPECT_EQ(outcomes.seen[1].failure, "The helper could not be reached.");
    run.flush(outcomes.done());
    // The install code selects the message: 1022 gives the text about the missing authorization
    // agent, while the code error above gives the general one.
    road.requests[2]->installFail("1022", -1);
    ASSERT_TRUE(outcomes.waitFor(3));
    EXPECT_EQ(outcomes.seen[2].failure, noAuthorizationAgentText);
    EXPECT_FALSE(DnsFlushRun::lastFlush());

    run.flush(outcomes.done());
    road.requests[3]->finished(true, {}, -1);
    ASSERT_TRUE(outcomes.waitFor(4));
    EXPECT_TRUE(outcomes.seen[3].flushed);
    ASSERT_TRUE(DnsFlushRun::lastFlush());
    // The time itself changes from run to run, so only the length of the text is compared, 19
    // characters.
    EXPECT_EQ(DnsFlushRun::lastFlushText().size(), std::string("2024-03-05 14:07:09").size());
}

TEST(DnsFlushRunTest, ASecondFlushWaitsForTheFirst) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    FakeRoad road;
    DnsFlushRun run(road.sender());
    Outcomes outcomes;
    run.flush(outcomes.done());
    run.flush(outcomes.done());
    EXPECT_EQ(road.requests.size(), 1u);  // the second is not sent while the first runs
    EXPECT_TRUE(run.running());
    road.requests[0]->finished(true, {}, -1);
    // By now the second flush is due. If this late failure were taken as its answer,
    // seen[1].flushed would be false at the end.
    road.requests[0]->finished(false, {}, -1);  // a second answer of one request is ignored
    ASSERT_TRUE(outcomes.waitFor(1));
    // The waiting flush is sent once the first has ended, without another call to flush.
    ASSERT_EQ(road.requests.size(), 2u);
    road.requests[1]->finished(true, {}, -1);
    ASSERT_TRUE(outcomes.waitFor(2));
    EXPECT_TRUE(outcomes.seen[0].flushed && outcomes.seen[1].flushed);
    EXPECT_FALSE(run.running());
}

}  // namespace
}  // namespace sweepora
