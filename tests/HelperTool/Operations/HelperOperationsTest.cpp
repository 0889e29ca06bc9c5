/*
 * Drives the helper's operations by numeric code against a fake system in a temporary folder, then
 * checks both the answers a recording sink collects and what is left on disk. A call carries the
 * paths with their number lists, a sink that may be null, the code, the requester and a connection
 * scope, and the scope is what links a stop to the calls after it. Deletes and moves are sent with
 * an entry built from the scanned item, shreds with bare numbers. Tests that need root, mounts or
 * device nodes skip where these cannot be had.
 */
#include "HelperTool/Operations/HelperOperations.h"

#include "FakeSystem.h"
#include "RecordingSink.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/SmallVolume.h"

#include "Platform/Dispatch/ManualClock.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace sweepora {
namespace {

using fakes::FakeSystem;
using fakes::RecordingSink;
using platform::FileManager;

class HelperOperationsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so work left waiting on the manual clock for up to a
    // minute comes due while the system and the sink still exist.
    void TearDown() override { clock->advance(std::chrono::seconds(60)); }

    FakeSystem system;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    // Its initialiser reads the clock and the system, so it must stay declared below both: members
    // are initialised in declaration order.
    HelperOperations helper{HelperSettings{20, clock, system.settings(),
                                           {system.dir() / "connections", system.dir() / "seen"}}};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    const Requester me{::geteuid(), ::getegid()};
    ConnectionScope scope;
};

TEST_F(HelperOperationsTest, StopHoldsTheDeletesAndShredsOfItsOwnConnectionUntilStart) {
    std::string file = system.dir().write("item");
    helper.operation({}, nullptr, -2, 0, me, scope);  // a start without a stop changes nothing
    helper.operation({}, nullptr, -1, 0, me, scope);
    helper.operation({{file, testsupport::scannedValue({0, 1}, file)}}, sink, 1, 5, me, scope);
    helper.operation({{file, {0, 2}}}, sink, 2, 5, me, scope);
    EXPECT_TRUE(FileManager::fileExists(file));
    helper.operation({}, nullptr, -2, 0, me, scope);
    helper.operation({{file, testsupport::scannedValue({0, 1}, file)}}, sink, 1, 5, me, scope);

    // The stops and starts were sent without a sink, so what is collected is, in call order, the
    // held delete, the held shred and the delete repeated after the start.
    auto answers = sink->finishedCalls();
    ASSERT_EQ(answers.size(), 3u);
    // The two held requests come back in different shapes: the delete keeps its leading 0, 1 and
    // gains a 7, while the shred sent as {0, 2} returns as {0, 7}.
    EXPECT_EQ(answers[0].folders.at(file), (std::vector<std::int64_t>{0, 1, 7}));
    EXPECT_EQ(answers[1].folders.at(file), (std::vector<std::int64_t>{0, 7}));
    EXPECT_FALSE(answers[0].result || answers[1].result);
    EXPECT_TRUE(answers[2].result);
    EXPECT_FALSE(FileManager::fileExists(file));

    // Another connection's stop reaches none of these.
    ConnectionScope other;
    // The requester is the same as before, so this shows that a stop is tied to the scope and not
    // to the user.
    helper.operation({}, nullptr, -1, 0, me, other);
    std::string next = system.dir().write("next");
    helper.operation({{next, testsupport::scannedValue({0, 1}, next)}}, sink, 1, 5, me, scope);
    EXPECT_FALSE(FileManager::fileExists(next));
}

TEST_F(HelperOperationsTest, EachOperationAnswersAsItsCodeSays) {
    system.program("resolvectl");
    system.program("mount");
    std::string item = system.dir().write("autostart/a.desktop");
    // Pairs each code with the number of finished answers it must give. The last four codes must
    // stay silent even though a sink is passed.
    const std::vector<std::pair<std::int64_t, std::size_t>> answersByCode = {
        {4, 1}, {16, 1}, {32, 1}, {64, 1}, {129, 1}, {128, 1}, {130, 1},
        {131, 1}, {8, 1}, {0, 0}, {3, 0}, {-3, 0}, {-12, 0},
    };
    for (const auto& [code, answers] : answersByCode) {
        auto codeSink = std::make_shared<RecordingSink>();
        // Code 4 gets a real file with its scanned entry, because the move itself is checked after
        // the loop; the other codes name a path this test never creates.
        const Folders request = code == 4 ? Folders{{item, testsupport::scannedValue({0, 0}, item)}}
                                          : Folders{{system.dir() / "Items", {0, 0}}};
        helper.operation(request, codeSink, code, -1, me, scope);
        EXPECT_EQ(codeSink->finishedCalls().size(), answers) << code;
    }
    EXPECT_TRUE(FileManager::fileExists(system.dir() / "autostart Display/a.desktop"));
    EXPECT_EQ(system.runs("resolvectl").size(), 1u);
}

// The helper stands in a folder of its own choosing; a relative key must not reach the items there.
TEST_F(HelperOperationsTest, RelativeKeysActOnNothing) {
    std::string folder = system.dir().mkdir("cwd/Items");
    for (const char* name : {"delete", "shred", "move"}) system.dir().write(std::string("cwd/Items/") + name, "kept");
    char previous[4096];
    ASSERT_TRUE(::getcwd(previous, sizeof previous));
    ASSERT_EQ(::chdir((system.dir() / "cwd").c_str()), 0);
    // The entry is built from the absolute path of the real file, so it describes the very item
    // the relative key would reach from this working directory. That leaves the relative key as
    // the reason for the refusal.
    helper.operation({{"Items/delete", testsupport::scannedValue({0, 0}, folder + "/delete")}}, sink, 1, 0, me, scope);
    helper.operation({{"Items/shred", {0, 0}}}, sink, 2, 0, me, scope);
    helper.operation({{"Items/move", testsupport::scannedValue({0, 0}, folder + "/move")}}, sink, 4, 0, me, scope);
    // The working directory belongs to the whole process, so it is put back before the checks;
    // later tests would otherwise start inside this test's folder.
    ASSERT_EQ(::chdir(previous), 0);
    for (const char* name : {"delete", "shred", "move"})
        EXPECT_EQ(FileManager::contentsOfFile(folder + "/" + name), "kept") << name;
    // A move puts an item into a sibling folder with " Display" added to the name, so even an
    // empty one here would show that the move had begun.
    EXPECT_FALSE(FileManager::fileExists(system.dir() / "cwd/Items Display"));
    for (const auto& answer : sink->finishedCalls()) EXPECT_FALSE(answer.result);
}

// One gate serves a whole request: the account database is read once to learn who is in a
// folder's group, not again for every ticked item.
TEST_F(HelperOperationsTest, ARequestReadsTheAccountsOnceForAllItsItems) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount the account files";
    constexpr uid_t person = 61000;
    constexpr gid_t team = 4321;  // nobody's but the person's: no member and no account's own group
    const std::string accounts = system.dir().write("passwd", "root:x:0:0:root:/root:/bin/sh\n");
    const std::string groups = system.dir().write("group", "root:x:0:\nteam:x:4321:\n");
    Folders request;
    for (int i = 0; i < 3; ++i) {
        const std::string folder = system.dir().mkdir("ticked-" + std::to_string(i));
        const std::string file = system.dir().write("ticked-" + std::to_string(i) + "/file");
        ASSERT_EQ(::chown(file.c_str(), person, person), 0);
        ASSERT_EQ(::chown(folder.c_str(), person, team), 0);
        // Group write on a folder whose group is the team makes the group's membership matter: the
        // helper has to learn who else could change the folder before it deletes there.
        ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
        request[folder] = testsupport::scannedValue({0, i}, folder);
    }
    int opened = 0;
    const std::string setUp = testsupport::withMountOn(
        "/etc/passwd", [&] { return ::mount(accounts.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr); },
        [&] {
            ASSERT_EQ(::mount(groups.c_str(), "/etc/group", nullptr, MS_BIND, nullptr), 0);
            // An inotify watch follows the inode, so opens of /etc/passwd, now bound to this file,
            // are seen too. Being non-blocking, the read below fails once the queue is empty,
            // which ends the loop instead of hanging the test.
            const platform::FileDescriptor opens(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
            // Closes between the opens keep the kernel from folding repeated opens into one event.
            ASSERT_GE(::inotify_add_watch(opens.get(), accounts.c_str(), IN_OPEN | IN_CLOSE), 0);
            helper.operation(request, sink, 1, 0, Requester{person, person}, scope);
            alignas(inotify_event) char events[4096];
            for (ssize_t got; (got = ::read(opens.get(), events, sizeof events)) > 0;)
                for (ssize_t at = 0; at < got; at += static_cast<ssize_t>(sizeof(inotify_event))) {
                    inotify_event event{};
                    std::memcpy(&event, events + at, sizeof event);
                    opened += (event.mask & IN_OPEN) != 0;
                }
            ::umount2("/etc/group", MNT_DETACH);
        });
    if (!setUp.empty()) GTEST_SKIP() << "mounting needs root: " << setUp;
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
    // With all three folders gone, the single read counted below cannot come from a request that
    // stopped at its first item.
    for (const auto& [folder, value] : request) EXPECT_FALSE(FileManager::fileExists(folder)) << folder;
    EXPECT_EQ(opened, 1);
}

TEST_F(HelperOperationsTest, MoveWithoutReceiverStillMoves) {
    std::string item = system.dir().write("autostart/a.desktop");
    helper.operation({{item, testsupport::scannedValue({0, 0}, item)}}, nullptr, 4, 0, me, scope);
    EXPECT_TRUE(FileManager::fileExists(system.dir() / "autostart Display/a.desktop"));
}

// Each makes the read-only volume writable where it is mounted, and answers that it did.
TEST_F(HelperOperationsTest, UsbAndHandleUSBReachTheSameOperation) {
    if (!system.blockDevice("sdb1")) GTEST_SKIP() << "cannot make device nodes here";
    std::string volume = system.dir().mkdir("media/Data");
    if (!system.mountStandIn(system.settings().deviceFolder + "/sdb1", volume, "ntfs3")) GTEST_SKIP() << "needs root";
    for (std::int64_t type : {8, 130}) {
        // The round before left the volume writable, so without this remount the second code would
        // pass without doing anything.
        ASSERT_EQ(::mount(nullptr, volume.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        helper.operation({{volume, {}}}, sink, type, 0, me, scope);
        // The write returns something that tests true on failure, so a false value here means the
        // file was written and the volume is writable.
        EXPECT_FALSE(FileManager::writeAtomically(volume + "/written", "by " + std::to_string(type))) << type;
    }
    const auto answers = sink->finishedCalls();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) EXPECT_TRUE(answer.result && answer.folders.empty());
}

}  // namespace
}  // namespace sweepora
