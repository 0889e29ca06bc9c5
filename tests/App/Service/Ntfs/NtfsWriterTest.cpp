/*
 * Drives NtfsWriter through writing, deleting and unmounting against a scripted helper and mount
 * table. A first write sends an enable request, polls until the disk has a writable mount, then
 * sends the copy, whose answer ends the write; later actions depend on the writable device the
 * writer remembers from that. Results come back through the main queue, so the tests pump it until
 * an answer is there or a time limit passes. The delete tests remove real files in a temporary
 * folder, and one of them needs root.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Ntfs/NtfsWriter.h"
#include "App/Service/Ntfs/USBServices.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Platform/Archive/Support/FolderSwapper.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::Folders;
using sweepora::NtfsWriter;
using Outcome = NtfsWriter::Outcome;
using Refusal = NtfsWriter::Refusal;

// The helper and the mount table as the tests script them.
struct Helper {
    // One request as the writer sent it. The receiver is kept so that a test can answer when it
    // likes, late or not at all.
    struct Sent {
        Folders folders;
        std::int64_t type, moduleIndex;
        std::shared_ptr<sweepora::DeleteFilesProgressProtocol> receiver;
    };
    std::vector<Sent> sent;
    // The device the scripted mount table calls writable; empty until a probe finds an enable
    // request to act on.
    std::string mountedDevice;
    // The mount shows up at the probe of this number at the earliest: with 3, two probes say no
    // and the third says yes. A number beyond what the writer tries means it never comes.
    int probes = 0, mountAfterProbes = 1;
    bool unmountWorks = true;
    std::string unmounted;  // the device last asked to go

    // The functions hold a pointer to this helper, so it must outlive the writer. The tests
    // declare it first for that reason.
    NtfsWriter::World world(std::chrono::milliseconds copyDeadline = std::chrono::seconds(30)) {
        NtfsWriter::World world;
        world.send = [this](const Folders& f, std::shared_ptr<sweepora::DeleteFilesProgressProtocol> r, std::int64_t t,
                            std::int64_t m) {
            sent.push_back({f, t, m, std::move(r)});
        };
        world.writableMountOf = [this](const std::string& device) {
            // Plays the helper's mount: in the latest request, the entry whose first value is -2
            // has the disk's id as its key, so {"a1", {-2, -1}} mounts "/dev/a1". Without the
            // check for an empty list, a probe before the first request would read past it.
            if (++probes >= mountAfterProbes && !sent.empty())
                for (const auto& [key, value] : sent.back().folders)
                    if (value.front() == -2) mountedDevice = "/dev/" + key;
            return mountedDevice == device;
        };
        world.unmount = [this](const std::string& device, std::string& why) {
            unmounted = device;
            if (!unmountWorks) why = "the volume is busy";
            return unmountWorks;
        };
        // A short interval keeps the polling tests quick; the deadline is a parameter so that a
        // test of silence need not wait 30 seconds.
        world.pollInterval = std::chrono::milliseconds(5);
        world.copyDeadline = copyDeadline;
        return world;
    }
};

// The id serves both as the request key that becomes "/dev/<id>" and as the last part of the mount
// path "/media/<id>".
sweepora::USBModelsPtr disk(const std::string& diskId) {
    return std::make_shared<sweepora::USBModels>("/media/" + diskId, diskId, diskId, "SD", 0,
                                                 std::vector<sweepora::DetailInfoPtr>{});
}

// Takes the optional by reference because the callback fills it during the pumping. After five
// seconds it returns empty, so a lost answer fails the comparison instead of hanging the test.
std::optional<Outcome> wait(std::optional<Outcome>& outcome) {
    platform::DispatchQueue::pumpMainUntil([&] { return outcome.has_value(); }, std::chrono::seconds(5));
    return outcome;
}

// A writer that made `disk` writable and copied a file there.
std::shared_ptr<NtfsWriter> writableWriter(Helper& helper, const sweepora::USBModelsPtr& disk) {
    auto writer = NtfsWriter::make(helper.world());
    std::optional<Outcome> outcome;
    writer->write(disk, 0, "/f", [&](Outcome o) { outcome = o; });
    platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; }, std::chrono::seconds(5));
    // A gtest ASSERT cannot be used in a function that returns a value, so this check keeps a copy
    // that was never sent from being indexed.
    if (helper.sent.size() == 2) helper.sent[1].receiver->finished(true, {}, -2);
    wait(outcome);
    return writer;
}

TEST(NtfsWriter, AFirstWriteMakesTheDiskWritableThenCopiesWithTheSameRequest) {
    Helper helper;
    helper.mountAfterProbes = 3;
    auto writer = NtfsWriter::make(helper.world());
    std::optional<Outcome> outcome;
    const auto a = disk("a1");
    ASSERT_EQ(writer->write(a, 0, "/home/u/file", [&](Outcome o) { outcome = o; }), Refusal::none);
    EXPECT_TRUE(writer->isWriting());
    // The enable request is left unanswered here, so it is the poll finding the mount that leads
    // to the copy.
    platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; }, std::chrono::seconds(5));
    ASSERT_EQ(helper.sent.size(), 2u);
    EXPECT_EQ(helper.sent[0].type, 128);
    EXPECT_EQ(helper.sent[1].type, 129);
    EXPECT_EQ(helper.sent[1].moduleIndex, NtfsWriter::moduleIndex());
    // Both requests carry the same three entries: the disk's id, the file and the mount path. The
    // type tells them apart, 128 for the enable and 129 for the copy.
    EXPECT_EQ(helper.sent[1].folders, (Folders{{"a1", {-2, -1}}, {"/home/u/file", {0, -1}}, {"/media/a1", {-3, -1}}}));
    EXPECT_EQ(helper.sent[0].folders, helper.sent[1].folders);
    helper.sent[1].receiver->finished(true, {}, -2);
    EXPECT_EQ(wait(outcome), Outcome::copied);
    // The device stays known after the write ends; later writes, deletes and unmounts are judged
    // by it.
    EXPECT_EQ(writer->writableDevice(), "/dev/a1");
    EXPECT_FALSE(writer->isWriting());
}

// The helper answers the enable once its mount is made or refused. A made one leaves the copy to
// the poll and the copy's answer ends the write; a refused one ends it with the helper's reason (the
// tables' words where it said them) and nothing is copied.
TEST(NtfsWriter, TheEnablesAnswerEndsOnlyTheEnable) {
    const std::string inUse = sweepora::ntfsVolumeInUseElsewhereText;
    const std::string raw = "/mnt/NTFS: cannot mount /dev/a1: mount failed with status 14";
    struct Case {
        bool enabled;
        Folders answer;
        std::string failure;
    };
    // The reason arrives as a key of the answer. For the known text the writer drops the
    // "/media/a1: " in front and keeps the text alone; the raw mount error is kept whole, its own
    // prefix included.
    for (const Case& c : {Case{true, {}, ""}, Case{false, {{"/media/a1: " + inUse, {}}}, inUse},
                          Case{false, {{raw, {}}}, raw}}) {
        SCOPED_TRACE(c.failure);
        Helper helper;
        auto writer = NtfsWriter::make(helper.world());
        std::optional<Outcome> outcome;
        writer->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; });
        // The first request goes out before write returns, so no pumping is needed to see it.
        ASSERT_EQ(helper.sent.size(), 1u);
        helper.sent[0].receiver->finished(c.enabled, c.answer, NtfsWriter::moduleIndex());
        if (!c.enabled) {
            EXPECT_EQ(wait(outcome), Outcome::enableFailed);
            EXPECT_EQ(writer->failure(), c.failure);
            // The condition is never true, so this just lets 100 ms pass, many times the 5 ms poll
            // interval. The scripted mount would appear at the next probe, so only the refusal can
            // be what holds the copy back.
            platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(100));
            EXPECT_EQ(helper.sent.size(), 1u) << "no copy after a refused enable";
            continue;
        }
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; },
                                                           std::chrono::seconds(5)));
        EXPECT_EQ(helper.sent[1].type, 129);
        EXPECT_FALSE(outcome) << "the enable's answer is not the copy's";
        EXPECT_TRUE(writer->isWriting());
        helper.sent[1].receiver->finished(true, {{"Finish", {}}}, NtfsWriter::moduleIndex());
        EXPECT_EQ(wait(outcome), Outcome::copied);
    }
}

TEST(NtfsWriter, TheWritableDiskIsKnownByItsDeviceNotItsRow) {
    Helper helper;
    auto writer = NtfsWriter::make(helper.world());
    std::optional<Outcome> outcome;
    const auto a = disk("a1"), b = disk("b1");
    writer->write(a, 0, "/f", [&](Outcome o) { outcome = o; });
    platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; }, std::chrono::seconds(5));
    helper.sent[1].receiver->finished(true, {}, -2);
    wait(outcome);
    // The list was read again and another disk now stands in row 0.
    EXPECT_EQ(writer->write(b, 0, "/f", [](Outcome) {}), Refusal::otherDisk);
    outcome.reset();
    // The same disk, now in row 1, is accepted because its device matches. The count of three
    // below also shows that the refused write to the other disk sent nothing.
    EXPECT_EQ(writer->write(a, 1, "/g", [&](Outcome o) { outcome = o; }), Refusal::none);
    ASSERT_EQ(helper.sent.size(), 3u);
    EXPECT_EQ(helper.sent[2].type, 129);  // already writable: straight to the copy
    EXPECT_FALSE(writer->deleteTicked(*b, [](auto) {}));
}

TEST(NtfsWriter, AMountThatNeverComesOrACopyNeverAnsweredGivesTheButtonsBack) {
    Helper helper;
    // Far more probes than the writer makes, so the mount never shows up.
    helper.mountAfterProbes = 1000;
    auto writer = NtfsWriter::make(helper.world(std::chrono::milliseconds(300)));
    std::optional<Outcome> outcome;
    writer->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; });
    EXPECT_EQ(wait(outcome), Outcome::enableFailed);
    // The helper never answers, so running out of probes is what ends the enable: ten of them,
    // about 50 ms at this interval.
    EXPECT_EQ(helper.probes, 10);
    EXPECT_FALSE(writer->isWriting());

    // Here the mount comes at the first probe and the copy is sent, but nobody answers it; the 100
    // ms deadline ends the write.
    Helper silent;
    auto copier = NtfsWriter::make(silent.world(std::chrono::milliseconds(100)));
    outcome.reset();
    copier->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; });
    EXPECT_EQ(wait(outcome), Outcome::copyFailed);
    EXPECT_FALSE(copier->isWriting());
    // The late answer of the ended write is dropped.
    int calls = 0;
    // A new write is under way when the old copy's receiver, sent[1], answers. The pump lasts 50
    // ms, less than the 100 ms deadline, so the new write cannot time out and call back by itself:
    // a call could only come from the stale answer.
    copier->write(disk("a1"), 0, "/g", [&](Outcome) { ++calls; });
    silent.sent[1].receiver->finished(true, {}, -2);
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 0);
}

// A helper that cannot be installed ends the write at once, whether it was asked to make the disk
// writable or to copy, and the writer keeps the install's own reason for the screen.
TEST(NtfsWriter, AHelperOutOfReachEndsTheWriteWithTheInstallsReason) {
    for (const bool writable : {false, true}) {
        Helper helper;
        // With 1000 the mount stays away, so the write is still waiting for its enable when the
        // install fails.
        helper.mountAfterProbes = writable ? 1 : 1000;
        auto writer = NtfsWriter::make(helper.world());
        std::optional<Outcome> outcome;
        // A full write first makes the disk writable, so that the next one goes straight to the
        // copy and the failure meets that stage instead.
        if (writable) {
            writer->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; });
            platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; }, std::chrono::seconds(5));
            helper.sent[1].receiver->finished(true, {}, -2);
            wait(outcome);
            outcome.reset();
        }
        writer->write(disk("a1"), 0, "/g", [&](Outcome o) { outcome = o; });
        ASSERT_FALSE(helper.sent.empty());
        ASSERT_NE(helper.sent.back().receiver, nullptr) << writable;
        // The install reports a code, and the writer keeps the matching text for it, the same one
        // at either stage.
        helper.sent.back().receiver->installFail("1022", NtfsWriter::moduleIndex());
        EXPECT_EQ(wait(outcome), writable ? Outcome::copyFailed : Outcome::enableFailed);
        EXPECT_EQ(writer->failure(), sweepora::noAuthorizationAgentText) << writable;
        EXPECT_FALSE(writer->isWriting());
    }
}

TEST(NtfsWriter, UnmountSucceedsOnlyWhenTheMountWentAndDeleteTakesTheTickedItems) {
    testsupport::TempDir dir;
    dir.write("vol/keep", "k");
    dir.write("vol/gone/inner", "g");
    Helper helper;
    auto a = disk("a1");
    auto writer = writableWriter(helper, a);

    // Points the disk at a real folder in place of its made-up mount. The next line relies on
    // "gone" being listed before "keep".
    a->files = sweepora::USBServices::getDiskFile(dir / "vol");
    a->files[0]->state = 1;  // "gone"
    bool removed = false;
    EXPECT_TRUE(writer->deleteTicked(*a, [&](auto) { removed = true; }));
    // The main queue has not been pumped since the delete was accepted, so the writer is still
    // busy and must turn the unmount away.
    EXPECT_TRUE(writer->isBusy());
    EXPECT_FALSE(writer->unmount([](bool, const std::string&) {})) << "one at a time";
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return removed; }, std::chrono::seconds(5)));
    EXPECT_FALSE(fs::exists(dir / "vol/gone"));
    EXPECT_TRUE(fs::exists(dir / "vol/keep"));

    std::optional<bool> down;
    std::string why;
    // True only when the unmount was both accepted and answered; a refused one returns at once
    // without the wait. Clearing the old result first keeps the second call from reading the first
    // one's answer.
    const auto unmounted = [&] {
        down.reset();
        return writer->unmount([&](bool went, const std::string& said) {
                   down = went;
                   why = said;
               }) &&
               platform::DispatchQueue::pumpMainUntil([&] { return down.has_value(); }, std::chrono::seconds(5));
    };
    // A failed unmount must leave the device known, or the retry below would have nothing to
    // unmount.
    helper.unmountWorks = false;
    ASSERT_TRUE(unmounted());
    EXPECT_FALSE(*down);
    EXPECT_EQ(why, "the volume is busy");
    EXPECT_EQ(helper.unmounted, "/dev/a1");
    EXPECT_TRUE(writer->writableDevice());
    helper.unmountWorks = true;
    ASSERT_TRUE(unmounted());
    EXPECT_TRUE(*down);
    EXPECT_FALSE(writer->writableDevice());
    EXPECT_FALSE(writer->unmount([](bool, const std::string&) {})) << "nothing left to unmount";
}

// A writable mount of the person's that an earlier run left is the writable disk again: a write
// onto it copies at once, one onto another disk is refused, and it can be let go.
TEST(NtfsWriter, AWritableMountAnEarlierRunLeftIsTheWritableDiskAgain) {
    Helper helper;
    auto world = helper.world();
    // Stands for a mount that was there before this writer existed; no write has been made through
    // it.
    world.ownWritableMount = [] { return std::string("/dev/a1"); };
    auto writer = NtfsWriter::make(world);
    writer->followMounts();
    ASSERT_EQ(writer->writableDevice(), "/dev/a1");
    EXPECT_EQ(writer->write(disk("b1"), 1, "/f", [](Outcome) {}), Refusal::otherDisk);
    std::optional<Outcome> outcome;
    ASSERT_EQ(writer->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; }), Refusal::none);
    // One request in all: the refused write sent nothing, and the accepted one skipped the enable.
    ASSERT_EQ(helper.sent.size(), 1u);
    EXPECT_EQ(helper.sent[0].type, static_cast<std::int64_t>(sweepora::OperationType::moveFileToNTFS));
    helper.sent[0].receiver->finished(true, {}, 0);
    EXPECT_EQ(wait(outcome), Outcome::copied);
    std::optional<bool> down;
    ASSERT_TRUE(writer->unmount([&](bool went, const std::string&) { down = went; }));
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return down.has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(helper.unmounted, "/dev/a1");
    EXPECT_FALSE(writer->writableDevice());
}

// Another user who may write the folder above the volume's folder puts a link to the person's
// folder in its place, once, or exchanges the two names as fast as it can while the ticked item is
// removed; or another item takes the ticked one's name. The person's folder of the same name never
// goes, and what is kept is said with why.
TEST(NtfsWriter, DeleteTakesOnlyTheItemListedThroughNoLinkAnotherUserPlaced) {
    // Root is needed to give the link to another user and to run the swapper as that user.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
    constexpr uid_t attacker = 65534;
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    // Holds a "gone" of its own, the same name as the ticked item, so that "vol/gone" reached
    // through a link to this folder would name the person's files.
    const auto home = dir.mkdir("home");
    const auto precious = dir.write("home/gone/inner", "the person's");
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);  // a group folder without the sticky bit
    const auto vol = shared + "/vol";
    Helper helper;
    auto a = disk("a1");
    auto writer = writableWriter(helper, a);
    ASSERT_EQ(writer->writableDevice(), "/dev/a1");
    // Lists the volume as staged beside it, as it will be named once it is moved in.
    const auto listStaged = [&] {
        dir.write("stage/gone/inner", "junk");
        a->files = sweepora::USBServices::getDiskFile(dir / "stage");
        ASSERT_EQ(a->files.size(), 1u);
        a->files[0]->url = sweepora::NodeURL(platform::URL::fileURLWithPath(vol + "/gone"));
        a->files[0]->state = 1;
    };
    // Returns what the delete kept, with an empty list meaning that everything went. A missing
    // answer becomes a made-up failure, so a timeout is not counted as a removal.
    const auto deleted = [&] {
        std::optional<std::vector<sweepora::RemovalFailure>> kept;
        EXPECT_TRUE(writer->deleteTicked(*a, [&](std::vector<sweepora::RemovalFailure> said) { kept = said; }));
        platform::DispatchQueue::pumpMainUntil([&] { return kept.has_value(); }, std::chrono::seconds(5));
        return kept.value_or(std::vector<sweepora::RemovalFailure>{{"no answer", "", ""}});
    };

    enum class Swap { linkAbove, otherItem };
    for (const auto swap : {Swap::linkAbove, Swap::otherItem}) {
        SCOPED_TRACE(static_cast<int>(swap));
        std::error_code ignored;
        // After the link round "vol" is a link; remove_all takes the link itself and not the
        // folder it points to.
        fs::remove_all(vol, ignored);
        listStaged();
        // A rename keeps the inode, so the item under "vol" is still the very one that was listed.
        ASSERT_EQ(::rename((dir / "stage").c_str(), vol.c_str()), 0);
        if (swap == Swap::linkAbove) {
            // The real folder moves aside and a link to the person's folder takes its name. lchown
            // then changes the owner of the link, where chown would follow it to the folder.
            ASSERT_EQ(::rename(vol.c_str(), (shared + "/kept").c_str()), 0);
            ASSERT_EQ(::symlink(home.c_str(), vol.c_str()), 0);
            ASSERT_EQ(::lchown(vol.c_str(), attacker, attacker), 0);
        } else {
            // Made before the listed one goes, so that it cannot take its inode number.
            dir.write("shared/vol/other/x", "another item");
            fs::remove_all(vol + "/gone");
            // The path is the listed one again but the folder behind it is another, so the delete
            // must keep it and say that it changed.
            ASSERT_EQ(::rename((vol + "/other").c_str(), (vol + "/gone").c_str()), 0);
        }
        const auto kept = deleted();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].reason, swap == Swap::linkAbove ? sweepora::RemovalFailures::linkOnTheWay
                                                          : sweepora::RemovalFailures::changed);
        EXPECT_EQ(kept[0].path, vol + "/gone");
        EXPECT_TRUE(fs::exists(precious));
        fs::remove_all(shared + "/kept", ignored);
    }

    testsupport::FolderSwapper swapper(attacker, shared, "vol", home);
    int lost = 0, removed = 0;
    // Whether an exchange falls in the middle of a removal is a matter of timing, so many rounds
    // are run.
    for (int round = 0; round < 100; ++round) {
        swapper.startRound(testsupport::FolderSwapper::Decoy::link);
        listStaged();
        ASSERT_EQ(::rename((dir / "stage").c_str(), vol.c_str()), 0);
        // Adds one when nothing was kept. A round may rightly end either way, so this number is
        // only reported and not checked.
        removed += deleted().empty();
        swapper.pause();
        if (!fs::exists(precious)) {
            ++lost;
            // Puts the file back so that each later round has something to lose and is counted on
            // its own.
            dir.write("home/gone/inner", "the person's");
        }
    }
    EXPECT_EQ(lost, 0) << "the person's folder went in " << lost << " of 100 rounds (" << removed << " removed as asked)";
    // Without a single exchange the rounds would prove nothing, so a swapper that never got going
    // fails the test.
    EXPECT_GT(swapper.exchanges(), 0);
}

// An unmount that hangs on the disk holds no main-queue turn and refuses every other action; a writer
// gone meanwhile (its page closed) hears nothing.
TEST(NtfsWriter, ASlowUnmountLeavesTheMainQueueFreeAndItsLateAnswerIsDropped) {
    Helper helper;
    auto world = helper.world();
    // The test holds this lock from the start, and the scripted unmount blocks on it until the
    // gate opens. If the unmount ran on the main thread, the test would get stuck here.
    std::mutex held;
    std::unique_lock gate(held);
    std::atomic<bool> started = false, over = false;
    world.unmount = [&](const std::string&, std::string&) {
        // Set before blocking, so the test knows the unmount is really under way; the other flag
        // is set once the lock was obtained. Both are atomic because another thread sets them.
        started = true;
        std::lock_guard wait(held);
        over = true;
        return true;
    };
    auto writer = NtfsWriter::make(world);
    std::optional<Outcome> outcome;
    writer->write(disk("a1"), 0, "/f", [&](Outcome o) { outcome = o; });
    platform::DispatchQueue::pumpMainUntil([&] { return helper.sent.size() == 2; }, std::chrono::seconds(5));
    helper.sent[1].receiver->finished(true, {}, -2);
    wait(outcome);

    int answers = 0;
    ASSERT_TRUE(writer->unmount([&](bool, const std::string&) { ++answers; }));
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return started.load(); }, std::chrono::seconds(5)));
    bool turned = false;
    // This block can run only if the main queue is free while the unmount still hangs.
    platform::DispatchQueue::main().async([&] { turned = true; });
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return turned; }, std::chrono::seconds(5)));
    EXPECT_EQ(writer->write(disk("a1"), 0, "/g", [](Outcome) {}), Refusal::busy);
    EXPECT_FALSE(writer->deleteTicked(*disk("a1"), [](auto) {}));
    // The writer goes while its unmount is still blocked; the gate opens only afterwards, so the
    // answer is sure to come too late.
    writer.reset();
    gate.unlock();
    // The scripted unmount uses the lock and flags of this function, so the test waits for it
    // before they go out of scope.
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return over.load(); }, std::chrono::seconds(5)));
    // Gives a late answer 100 ms to reach the main queue; without this the count would be zero
    // whether or not it was dropped.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(answers, 0);
}

}  // namespace
