/*
 * Follows a ShredJob from the listing of a path to its one outcome, with FakeHelper in place of
 * the real helper. The job builds its request off the main thread and hands it to the sender
 * together with a receiver. The reply, an install failure or the deadline then decides whether the
 * item counts as shredded. start() waits until the helper has a receiver or the job is over, and
 * waitFor() pumps the main queue until the outcome is in. Helper and outcome are captured by
 * reference, so both must outlive the callbacks.
 */
#include <sys/stat.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/FileManager/ShredJob.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::ErrorKind;
using sweepora::Folders;
using sweepora::ShredJob;
using testing::ElementsAre;
using testing::Pair;

constexpr std::int64_t success = static_cast<std::int64_t>(ErrorKind::success);
constexpr std::int64_t shredFail = static_cast<std::int64_t>(ErrorKind::shredFail);

// A helper that answers each file with the code `answer` gives it, removing what it "shredded".
class FakeHelper {
public:
    std::function<std::int64_t(const std::string&)> answer = [](const std::string&) { return success; };
    // When set, the helper only records the request and the receiver, so a test can answer later,
    // in its own way or not at all.
    bool silent = false;
    Folders asked;
    // Kept after the answer, so that a test can send a late one. It also tells start() that a
    // request was sent.
    std::shared_ptr<sweepora::DeleteFilesProgressProtocol> receiver;

    ShredJob::Sender sender() {
        return [this](const Folders& request, std::shared_ptr<sweepora::DeleteFilesProgressProtocol> to) {
            asked = request;
            receiver = to;
            if (silent) return;
            Folders reply;
            bool all = true;
            for (const auto& [path, value] : request) {
                const auto code = answer(path);
                // Only the files of the request are removed here, so a folder that is gone
                // afterwards was removed by the job.
                if (code == success) fs::remove(path);
                all = all && code == success;
                // A reply entry is the first value of the request entry followed by the result
                // code, so a request entry must not be empty.
                reply[path] = {value.front(), code};
            }
            to->finished(all, reply, 0);
        };
    }
};

struct Outcome {
    bool over = false;
    bool shredded = false;
    // Each callback raises the count by one, so a job that ended twice would show 2.
    int calls = 0;
};

std::shared_ptr<ShredJob> start(const std::string& path, FakeHelper& helper, Outcome& outcome,
                                std::chrono::milliseconds deadline = ShredJob::standardDeadline) {
    auto job = ShredJob::start(
        path,
        [&](const std::string&, bool shredded, const std::string&) {
            outcome = {true, shredded, outcome.calls + 1};
        },
        helper.sender(), deadline);
    // The request is made off the main thread, then sent.
    platform::DispatchQueue::pumpMainUntil([&] { return helper.receiver || outcome.over; }, std::chrono::seconds(5));
    return job;
}

void waitFor(const Outcome& outcome) {
    platform::DispatchQueue::pumpMainUntil([&] { return outcome.over; }, std::chrono::seconds(5));
}

std::shared_ptr<ShredJob> run(const std::string& path, FakeHelper& helper, Outcome& outcome) {
    auto job = start(path, helper, outcome);
    waitFor(outcome);
    return job;
}

TEST(ShredJob, AFolderRequestHoldsEveryRegularFileHiddenOnesIncluded) {
    testsupport::TempDir dir;
    const auto visible = dir.write("tree/visible", "v"), hidden = dir.write("tree/.hidden", "h"),
               deep = dir.write("tree/.dot/inner", "i");
    fs::create_symlink(visible, dir / "tree/link");
    // Each file with what the listing saw of it, so that the helper shreds that file only.
    const auto entry = [](const std::string& path) { return testsupport::scannedValue({0, 2}, path); };
    // The symbolic link is left out, while its target is listed in its own right. The order is by
    // path: .dot, .hidden, visible.
    EXPECT_THAT(*ShredJob::request(dir / "tree"),
                ElementsAre(Pair(deep, entry(deep)), Pair(hidden, entry(hidden)), Pair(visible, entry(visible))));
    EXPECT_THAT(*ShredJob::request(visible), ElementsAre(Pair(visible, entry(visible))));
    // A path that is not there gives no request at all, which start() turns into a failed job.
    EXPECT_FALSE(ShredJob::request(dir / "missing"));
}

// A big folder is walked on a global queue: starting returns at once, and the request follows.
TEST(ShredJob, TheChosenFolderIsWalkedOffTheMainThread) {
    testsupport::TempDir dir;
    for (int i = 0; i < 200; ++i) dir.write("big/" + std::to_string(i % 10) + "/" + std::to_string(i), "x");
    FakeHelper helper;
    Outcome outcome;
    const auto job = ShredJob::start(
        dir / "big",
        [&](const std::string&, bool shredded, const std::string&) {
            outcome = {true, shredded, outcome.calls + 1};
        },
        helper.sender());
    ASSERT_NE(job, nullptr);
    // The main queue has not been pumped since the job was started, so nothing can have come
    // through it yet.
    EXPECT_TRUE(helper.asked.empty()) << "nothing walked or sent on the caller's turn";
    waitFor(outcome);
    EXPECT_EQ(helper.asked.size(), 200u);
    EXPECT_TRUE(outcome.shredded);
    EXPECT_FALSE(fs::exists(dir / "big"));
    // An item that cannot be read ends its job unshredded, once.
    outcome = {};
    // The receiver of the first job is still set, so start() can return before this job is over,
    // and waitFor() does the waiting. The returned pointer is dropped at once, yet the outcome
    // still has to arrive.
    EXPECT_NE(start(dir / "missing", helper, outcome), nullptr);
    waitFor(outcome);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.shredded);
}

TEST(ShredJob, AFolderIsRemovedOnlyWhenEveryFileInItWasShredded) {
    testsupport::TempDir dir;
    dir.write("whole/a", "a");
    dir.write("whole/.b", "b");
    FakeHelper helper;
    Outcome outcome;
    run(dir / "whole", helper, outcome);
    EXPECT_TRUE(outcome.shredded);
    EXPECT_FALSE(fs::exists(dir / "whole"));

    dir.write("part/a", "a");
    const auto failing = dir.write("part/b", "b");
    // File a is shredded and b fails. The folder must then stay with b in it, although a is
    // already gone.
    helper.answer = [&](const std::string& path) { return path == failing ? shredFail : success; };
    outcome = {};
    run(dir / "part", helper, outcome);
    EXPECT_FALSE(outcome.shredded);
    EXPECT_TRUE(fs::exists(failing));
    EXPECT_FALSE(fs::exists(dir / "part/a"));
}

TEST(ShredJob, ASuccessThatLeavesAFileUnansweredKeepsTheFolder) {
    testsupport::TempDir dir;
    dir.write("tree/a", "a");
    const auto unanswered = dir.write("tree/b", "b");
    FakeHelper helper;
    helper.silent = true;
    Outcome outcome;
    auto job = start(dir / "tree", helper, outcome);
    fs::remove(dir / "tree/a");
    // The reply claims overall success but has an entry for a only. The job must compare the
    // entries with its request and not rely on the flag, or removing the folder would delete b
    // without shredding it.
    helper.receiver->finished(true, Folders{{dir / "tree/a", {0, success}}}, 0);
    waitFor(outcome);
    EXPECT_FALSE(outcome.shredded);
    EXPECT_TRUE(fs::exists(unanswered));
}

// A helper that never answers fails the job at the deadline; an install failure fails it at once.
// Either way the job ends once and a late answer changes nothing.
TEST(ShredJob, AJobWithoutItsAnswerEndsInFailureOnce) {
    for (const bool installFails : {false, true}) {
        testsupport::TempDir dir;
        const auto file = dir.write("file", "f");
        FakeHelper helper;
        helper.silent = true;
        Outcome outcome;
        // The silent helper leaves the first round to a deadline of 100 ms. The second keeps the
        // standard deadline, so that the short one cannot end the job before installFail does.
        auto job = start(file, helper, outcome, installFails ? ShredJob::standardDeadline : std::chrono::milliseconds(100));
        if (installFails) helper.receiver->installFail("error", 0);
        waitFor(outcome);
        ASSERT_TRUE(outcome.over) << installFails;
        EXPECT_FALSE(outcome.shredded);
        // Both late answers reach a job that is already over. Neither may call back again or turn
        // the failure into a success.
        helper.receiver->finished(true, Folders{{file, {0, success}}}, 0);
        helper.receiver->installFail("error", 0);
        // The condition never holds, so the queue is pumped for the full 100 ms and a second
        // callback has time to show up.
        platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(fs::exists(file));
    }
}

}  // namespace
