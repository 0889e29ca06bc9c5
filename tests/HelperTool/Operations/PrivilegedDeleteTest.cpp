#include "HelperTool/Operations/PrivilegedDelete.h"

#include "RunFixture.h"
#include "tests/Support/AccessAcl.h"
#include "tests/Support/HardLinks.h"
#include "tests/Support/InodeReuse.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/SmallVolume.h"

#include "Platform/Dispatch/ManualClock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/FolderContents.h"
#include "Platform/System/LoginAccounts.h"
#include "Platform/System/TreeRemover.h"
#include "Platform/System/RootGate.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using fakes::RecordingSink;
using testsupport::asScanned;
using testsupport::scannedValue;
using namespace std::chrono_literals;

class PrivilegedDeleteTest : public fakes::RunFixture {
protected:
    Requester requester{0, 0};

    void run(const Folders& request, std::int64_t moduleIndex = 3) {
        PrivilegedDelete(limits()).deleteItems(request, sink, moduleIndex, platform::RootGate(requester.uid));
    }
    // Runs `request` while, at root's first removal in one of the parts "a" and "b" of `folder`,
    // another process's owner acts on the other part: gives that part, or "" when it never came.
    std::string runActingOnTheOtherPart(const Folders& request, const std::string& folder,
                                        const std::function<bool(const std::string& other)>& act) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        const int a = ::inotify_add_watch(watch, (folder + "/a").c_str(), IN_DELETE);
        if (a < 0 || ::inotify_add_watch(watch, (folder + "/b").c_str(), IN_DELETE) < 0) return "";
        std::string other;
        std::thread owner([&] {
            alignas(inotify_event) char events[4096];
            if (::read(watch, events, sizeof events) <= 0) return;
            other = folder + (reinterpret_cast<const inotify_event*>(events)->wd == a ? "/b" : "/a");
            if (!act(other)) other.clear();
        });
        run(request);
        owner.join();
        ::close(watch);
        return other;
    }
};

TEST_F(PrivilegedDeleteTest, RemovesEntriesInKeyOrderAndAnswersEachWithItsIndices) {
    dir.write("b/inner/file", "abc");
    std::string item = dir.write("a.log", "12345");
    std::string child = dir.write("c.txt", "x");
    std::string wide = dir.write("d.txt");
    run(asScanned({{dir / "b", {0, 1}}, {item, {0, 2}}, {child, {1, 0, 4}}, {wide, {2, 3, 4, 5}}}));

    using Call = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(sink->processedCalls(),
              (std::vector<Call>{{item, 5}, {dir / "b", 0}, {child, 1}, {wide, 0}}));
    EXPECT_EQ(sink->moduleIndices(), (std::vector<std::int64_t>{3, 3, 3, 3}));
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->moduleIndex, 3);
    EXPECT_EQ(answer->folders, (Folders{{dir / "b", {0, 1, 1}},
                                        {item, {0, 2, 1}},
                                        {child, {1, 0, 4, 1}},
                                        {wide, {2, 3, 4, 1}}}));
    for (const std::string& path : {dir / "b", item, child, wide}) EXPECT_FALSE(FileManager::fileExists(path));
}

TEST_F(PrivilegedDeleteTest, EmptyRequestAnswersTrueAtOnce) {
    run({});
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_TRUE(answer->folders.empty());
}

TEST_F(PrivilegedDeleteTest, FailedEntriesAreNotReportedAsRemoved) {
    std::string file = dir.write("tree/file");
    run(asScanned({{dir / "tree", {0, 0}}, {file, {0, 1}}, {dir / "missing", {0, 2}}, {"file:///%zz", {0, 3}}}));

    EXPECT_EQ(sink->processedCalls().size(), 1u);
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders.at(dir / "tree"), (std::vector<std::int64_t>{0, 0, 1}));
    EXPECT_NE(answer->folders.at(file).back(), 1);
    EXPECT_EQ(answer->folders.at(dir / "missing"), (std::vector<std::int64_t>{0, 2, 4}));
    EXPECT_EQ(answer->folders.at("file:///%zz"), (std::vector<std::int64_t>{0, 3, 4}));
}

TEST_F(PrivilegedDeleteTest, PlainKeysAreNeverPercentDecoded) {
    std::string encoded = dir.write("a%2Fb", "encoded name");
    std::string decoded = dir.write("a/b", "must stay");
    std::string url = dir.write("My File.txt");
    run(asScanned({{encoded, {0, 0}}, {"file://" + dir.path() + "/My%20File.txt", {0, 1}}}));

    EXPECT_FALSE(FileManager::fileExists(encoded));
    EXPECT_TRUE(FileManager::fileExists(decoded));
    EXPECT_FALSE(FileManager::fileExists(url));
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
}

TEST_F(PrivilegedDeleteTest, NeverFollowsSymbolicLinks) {
    std::string outside = dir.write("outside/keep", "precious");
    dir.mkdir("tree");
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "top-link").c_str()), 0);
    run(asScanned({{dir / "tree", {0, 0}}, {dir / "top-link", {0, 1}}}));

    EXPECT_FALSE(FileManager::fileExists(dir / "tree"));
    EXPECT_FALSE(FileManager::fileExists(dir / "top-link"));
    EXPECT_EQ(FileManager::contentsOfFile(outside), "precious");
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
}

TEST_F(PrivilegedDeleteTest, StopFlagAnswersEveryEntryNotYetReached) {
    std::vector<std::string> paths;
    for (const char* name : {"1", "2", "3", "4", "5"}) paths.push_back(dir.write(name));
    sink->onProcessed = [&](const std::string& path) {
        if (path == paths[2]) stop = true;
    };
    run(asScanned({{paths[0], {0, 0}}, {paths[1], {0, 1}}, {paths[2], {0, 2}}, {paths[3], {0, 3, 1}}, {paths[4], {0, 4}}}));

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders.at(paths[2]), (std::vector<std::int64_t>{0, 2, 1}));
    EXPECT_EQ(answer->folders.at(paths[3]), (std::vector<std::int64_t>{0, 3, 1, 7}));
    EXPECT_EQ(answer->folders.at(paths[4]), (std::vector<std::int64_t>{0, 4, 7}));
    EXPECT_TRUE(FileManager::fileExists(paths[3]));
    EXPECT_TRUE(FileManager::fileExists(paths[4]));
}

TEST_F(PrivilegedDeleteTest, CountdownGuardsProgressNotTheWholeRequest) {
    std::vector<std::string> paths;
    Folders request;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(dir.write("f" + std::to_string(i)));
        request[paths.back()] = {0, i};
    }
    // Each entry takes 15 seconds: 60 in all, yet the run keeps making progress.
    sink->onProcessed = [&](const std::string&) { clock->advance(15s); };
    run(asScanned(request));

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(sink->processedCalls().size(), 4u);
}

TEST_F(PrivilegedDeleteTest, StalledRunIsAnsweredOverTimeAndRemovesNothingMore) {
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"}) paths.push_back(dir.write(name));
    sink->onProcessed = [&](const std::string& path) {
        if (path == paths[0]) clock->advance(25s);
    };
    run(asScanned({{paths[0], {0, 0}}, {paths[1], {0, 1}}, {paths[2], {1, 2, 3}}}));
    stop = true;  // a later stop sends nothing more
    clock->advance(60s);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders, (Folders{{paths[0], {0, 0, 1}}, {paths[1], {0, 1, 2}}, {paths[2], {1, 2, 3, 2}}}));
    EXPECT_EQ(sink->processedCalls().size(), 1u);
    EXPECT_TRUE(FileManager::fileExists(paths[1]));
    EXPECT_TRUE(FileManager::fileExists(paths[2]));
}

// The requester's connection closes in the middle of a folder: nobody hears the rest, so root
// removes nothing more, there or in the entries after it, and answers nobody.
TEST_F(PrivilegedDeleteTest, ARunWhoseRequesterLeftStopsAtItsNextStepUnanswered) {
    for (int i = 0; i < 50; ++i) dir.write("folder/f" + std::to_string(i));
    const std::string first = dir.write("a-first"), folder = dir / "folder", last = dir.write("z-last");
    std::atomic<int> asked{0};
    RunLimits leaving = limits();
    leaving.peerLeft = [&] { return sink->processedCalls().size() == 1 && ++asked > 10; };
    PrivilegedDelete(leaving).deleteItems(asScanned({{first, {0, 0}}, {folder, {0, 1}}, {last, {0, 2}}}), sink, 3,
                                          platform::RootGate(requester.uid));

    EXPECT_FALSE(FileManager::fileExists(first));
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(folder)) left += entry.is_regular_file();
    EXPECT_GE(left, 35u);
    EXPECT_TRUE(FileManager::fileExists(last));
    EXPECT_EQ(sink->processedCalls().size(), 1u);
    EXPECT_TRUE(sink->finishedCalls().empty());
}

// A copy's judge reads the whole folder before anything goes; its reads are progress, so a large
// honest folder is never over time, while a stall still is.
TEST_F(PrivilegedDeleteTest, AWalksStepsKeepItsRunFromOverTime) {
    const std::shared_ptr<GuardedRun> run = GuardedRun::start({{dir / "copy", {0, 0}}}, 3, sink, 3, limits());
    const auto hooks = run->hooks<platform::TreeRemover::Hooks>();
    ASSERT_TRUE(hooks.progressed);
    for (int i = 0; i < 4; ++i) {
        clock->advance(15s);
        hooks.progressed();
    }
    EXPECT_TRUE(run->isOpen());
    EXPECT_TRUE(sink->finishedCalls().empty());
    clock->advance(25s);
    EXPECT_FALSE(run->isOpen());
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_EQ(sink->onlyAnswer()->folders.at(dir / "copy"), (std::vector<std::int64_t>{0, 0, 2}));
}

TEST_F(PrivilegedDeleteTest, WorksWithoutProgressReceiver) {
    std::string file = dir.write("gone");
    PrivilegedDelete({20, clock, &stop, {}}).deleteItems(asScanned({{file, {0, 0}}}), nullptr, 0,
                                                                platform::RootGate(requester.uid));
    EXPECT_FALSE(FileManager::fileExists(file));
}

TEST_F(PrivilegedDeleteTest, EntryTheCallerMayNotDeleteIsRefused) {
    std::string file = dir.write("protected/file");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir / "protected").c_str(), 0755), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        auto childSink = std::make_shared<RecordingSink>();
        PrivilegedDelete({20, std::make_shared<platform::ManualClock>(), nullptr, {}})
            .deleteItems(asScanned({{file, {0, 0}}}), childSink, 0, platform::RootGate(65534));
        auto answer = childSink->onlyAnswer();
        bool refused = answer && !answer->result && answer->folders.at(file) == std::vector<std::int64_t>{0, 0, 3} &&
                       childSink->processedCalls().empty();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(FileManager::fileExists(file));
}

TEST(DeleteEntryWire, WhatAScanSawCrossesWholeAndACutEntryIsNone) {
    const platform::ItemIdentity far{0xFFFFFFFF000000FFull, 0x8000000000000001ull, 12, -1'000'000'007, 1'700'000'000'123'456'789};
    for (const DeleteEntry& entry : {DeleteEntry{{0, 1}, std::nullopt}, DeleteEntry{{1, 2, 3}, ScannedItem{far, {}}},
                                     DeleteEntry{{4, 5}, ScannedItem{{}, std::string(64, 'e')}},
                                     DeleteEntry{{6, 7, 8}, ScannedItem{far, "a key of thirteen"}}}) {
        EXPECT_EQ(deleteEntryOf(deleteEntryValue(entry)), entry);
    }
    std::vector<std::int64_t> whole = deleteEntryValue({{0, 1}, ScannedItem{far, "abcdefghij"}});
    for (std::vector<std::int64_t> bad : {std::vector<std::int64_t>(whole.begin(), whole.end() - 1),
                                          [&] { auto longer = whole; longer.push_back(0); return longer; }(),
                                          std::vector<std::int64_t>{0, 1, -2, 0, 0, -1, 0, 0, 0},
                                          std::vector<std::int64_t>{0, 1, -1, 0, 0, -1, 0, 0, 300}})
        EXPECT_FALSE(deleteEntryOf(bad)) << bad.size();
}

// Each entry names what the scan saw; by the time the helper acts, another user may have put
// something else at its name. Only the scanned item goes; the rest is answered for what it is.
TEST_F(PrivilegedDeleteTest, AScannedEntryRemovesOnlyTheItemTheScanSaw) {
    const std::string file = dir.write("file", "scanned");
    const std::string swappedFile = dir.write("swapped-file", "scanned");
    dir.write("folder/inner", "x");
    const std::string folder = dir / "folder";
    dir.write("swapped-folder/inner", "x");
    const std::string swappedFolder = dir / "swapped-folder";
    dir.write("copy/inner", "copy");
    const std::string copy = dir / "copy";
    dir.write("altered/inner", "copy");
    const std::string altered = dir / "altered";
    const std::string behindLink = dir.write("real/behind", "b");
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);

    Folders request{{file, scannedValue({0, 0}, file)},
                    {swappedFile, scannedValue({0, 1}, swappedFile)},
                    {folder, scannedValue({0, 2, 7}, folder)},
                    {swappedFolder, scannedValue({0, 3}, swappedFolder)},
                    {copy, scannedValue({0, 4}, copy, *copyKey)},
                    {altered, scannedValue({0, 5}, altered, *copyKey)},
                    {dir / "via/behind", scannedValue({0, 6}, behindLink)},
                    {dir / "malformed", {0, 8, -1, 3}}};
    const std::string other = dir.write("other-file", "theirs");
    ASSERT_EQ(std::rename(other.c_str(), swappedFile.c_str()), 0);
    dir.write("theirs/inner", "theirs");
    fs::remove_all(swappedFolder);
    ASSERT_EQ(std::rename((dir / "theirs").c_str(), swappedFolder.c_str()), 0);
    dir.write("altered/added", "more");
    // Another user's link in place of a folder on the way, to the very folder the scan saw.
    ASSERT_EQ(::symlink((dir / "real").c_str(), (dir / "via").c_str()), 0);
    ASSERT_EQ(::lchown((dir / "via").c_str(), 65533, 65533), 0);
    dir.write("malformed", "m");
    run(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    const auto code = [](ErrorKind kind) { return static_cast<std::int64_t>(kind); };
    EXPECT_EQ(answer->folders, (Folders{{file, {0, 0, code(ErrorKind::success)}},
                                        {swappedFile, {0, 1, code(ErrorKind::changed)}},
                                        {folder, {0, 2, 7, code(ErrorKind::success)}},
                                        {swappedFolder, {0, 3, code(ErrorKind::changed)}},
                                        {copy, {0, 4, code(ErrorKind::success)}},
                                        {altered, {0, 5, code(ErrorKind::changed)}},
                                        {dir / "via/behind", {0, 6, code(ErrorKind::linkOnTheWay)}},
                                        {dir / "malformed", {0, 8, -1, code(ErrorKind::deleteFailed)}}}));
    for (const std::string& gone : {file, folder, copy}) EXPECT_FALSE(FileManager::fileExists(gone)) << gone;
    EXPECT_EQ(FileManager::contentsOfFile(swappedFile), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(swappedFolder + "/inner"), "theirs");
    EXPECT_TRUE(FileManager::fileExists(altered + "/inner"));
    EXPECT_TRUE(FileManager::fileExists(behindLink));
    EXPECT_TRUE(FileManager::fileExists(dir / "malformed"));
}

// Root removes only what a scan saw: an entry that names no identity (none at all, or none
// recorded, even with a content key) is refused, and whatever stands at its name stays.
TEST_F(PrivilegedDeleteTest, AnEntryWithoutAnIdentityIsRefusedAndWhatIsAtItsNameStays) {
    const std::string file = dir.write("file", "theirs");
    const std::string unrecorded = dir.write("unrecorded", "theirs");
    dir.write("folder/inner", "theirs");
    const std::string folder = dir / "folder";
    dir.write("copy/inner", "theirs");
    const std::string copy = dir / "copy";
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);
    run({{file, {0, 0}},
         {folder, {0, 1, 2}},
         {unrecorded, deleteEntryValue({{0, 2}, ScannedItem{}})},
         {copy, deleteEntryValue({{0, 3}, ScannedItem{{}, *copyKey}})}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    const auto refused = static_cast<std::int64_t>(ErrorKind::deleteFailed);
    EXPECT_EQ(answer->folders, (Folders{{file, {0, 0, refused}},
                                        {folder, {0, 1, 2, refused}},
                                        {unrecorded, {0, 2, refused}},
                                        {copy, {0, 3, refused}}}));
    EXPECT_TRUE(sink->processedCalls().empty());
    EXPECT_EQ(FileManager::contentsOfFile(file), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(unrecorded), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(folder + "/inner"), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(copy + "/inner"), "theirs");
}

// The copy's owner waits for root's first removal inside a copy and moves a third user's tree, with
// a subfolder she could not empty herself, into the part not yet emptied: root keeps that tree and
// the copy holding it, and answers that the copy changed.
TEST_F(PrivilegedDeleteTest, AFolderMovedIntoACopyDuringItsRemovalIsKept) {
    for (const std::string part : {"a", "b"})
        for (int i = 0; i < 5000; ++i) dir.write("copy/" + part + "/" + std::to_string(i), part + std::to_string(i));
    dir.write("theirs/locked/secret", "theirs");
    ASSERT_EQ(::chmod((dir / "theirs/locked").c_str(), 0755), 0);
    const std::string copy = dir / "copy";
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);
    const std::string into =
        runActingOnTheOtherPart({{copy, scannedValue({0, 0}, copy, *copyKey)}}, copy, [&](const std::string& other) {
            return std::rename((dir / "theirs").c_str(), (other + "/theirs").c_str()) == 0;
        });

    ASSERT_FALSE(into.empty()) << "the tree was moved in";
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders, (Folders{{copy, {0, 0, static_cast<std::int64_t>(ErrorKind::changed)}}}));
    EXPECT_EQ(FileManager::contentsOfFile(into + "/theirs/locked/secret"), "theirs");
}

// Gives `path` its owner, group and mode.
void own(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    ASSERT_EQ(::lchown(path.c_str(), owner, group), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Another user's application lists surplus language folders only root may empty. No entry of
// another person's goes at any depth, not even one there at the scan, nor a language folder of the
// owner's own, and a folder the application owner's group may change is not emptied: another user
// moved into it, since the scan, a third user's group-writable tree and a system account's.
TEST_F(PrivilegedDeleteTest, RootRemovesForTheRequesterNoOtherPersonsEntryAndEmptiesNoFolderOthersMayChange) {
    constexpr uid_t person = 61000, appOwner = 61001, third = 61002, daemon = 990;
    requester = {person, person};
    for (int i = 0; i < 100; ++i) dir.write("App/de.lproj/" + std::to_string(i), "surplus");
    own(dir / "App", appOwner, appOwner, 0755);
    own(dir / "App/de.lproj", 0, appOwner, 0775);
    dir.write("App/fr.lproj/roots", "surplus");
    dir.write("App/fr.lproj/mine", "surplus");
    dir.write("App/fr.lproj/old/theirs", "theirs");
    own(dir / "App/fr.lproj/mine", person, person, 0644);
    own(dir / "App/fr.lproj/old/theirs", third, third, 0644);
    dir.write("App/es.lproj/owners", "theirs");
    own(dir / "App/es.lproj", appOwner, appOwner, 0755);
    const std::string de = dir / "App/de.lproj", fr = dir / "App/fr.lproj", es = dir / "App/es.lproj";
    const Folders request{{de, scannedValue({0, 0}, de)}, {fr, scannedValue({0, 1}, fr)}, {es, scannedValue({0, 2}, es)}};
    for (const auto& [tree, owner] : {std::pair{"thirds", third}, std::pair{"daemons", daemon}}) {
        const std::string name = tree;
        dir.write("shared/" + name + "/locked/secret", "theirs");
        own(dir / "shared/" + name + "/locked/secret", owner, owner, 0644);
        own(dir / "shared/" + name + "/locked", owner, owner, 0755);
        own(dir / "shared/" + name, owner, appOwner, 0775);
        ASSERT_EQ(std::rename((dir / "shared/" + name).c_str(), (de + "/" + name).c_str()), 0);
    }
    run(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    const auto code = [](ErrorKind kind) { return static_cast<std::int64_t>(kind); };
    EXPECT_EQ(answer->folders, (Folders{{de, {0, 0, code(ErrorKind::othersCanChange)}},
                                        {fr, {0, 1, code(ErrorKind::anotherUsers)}},
                                        {es, {0, 2, code(ErrorKind::anotherUsers)}}}));
    for (const char* tree : {"thirds", "daemons"})
        EXPECT_EQ(FileManager::contentsOfFile(de + "/" + tree + "/locked/secret"), "theirs") << tree;
    EXPECT_EQ(FileManager::contentsOfFile(de + "/0"), "surplus");
    EXPECT_EQ(FileManager::contentsOfFile(fr + "/old/theirs"), "theirs");
    EXPECT_FALSE(FileManager::fileExists(fr + "/roots"));
    EXPECT_FALSE(FileManager::fileExists(fr + "/mine"));
    EXPECT_EQ(FileManager::contentsOfFile(es + "/owners"), "theirs");
}

// Between the person's scan and her allow, another user moves a tree she may move but not empty
// into a folder of the ticked tree she may change (a language folder of root's open to a team's
// group, one left 0777, one her ACL lets her write, one of hers): a system account's, one of the
// account just below the first person's uid, nobody's, root's, and the person's own private files
// she never scanned. Each such folder stays whole, said, and the rest of the tree goes.
TEST_F(PrivilegedDeleteTest, AFolderAnotherUserMayChangeIsNotEmptiedOfWhatTheScanDidNotRecord) {
    constexpr uid_t person = 61000, other = 61001;
    requester = {person, person};
    const std::string app = dir.mkdir("App"), locale = dir.mkdir("App/locale");
    struct Open {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool acl = false;
    };
    const Open opens[] = {
        {"team", 0, other, 0775}, {"left-open", 0, 0, 0777}, {"by-acl", 0, 0, 0755, true}, {"hers", other, other, 0755}};
    for (const Open& open : opens) {
        dir.write(std::string("App/locale/") + open.name + "/surplus", "surplus");
        own(locale + "/" + open.name, open.owner, open.group, open.mode);
        if (open.acl && !testsupport::grantWrite(locale + "/" + open.name, other)) GTEST_SKIP() << "no ACLs here";
    }
    dir.write("App/locale/closed/surplus", "surplus");
    const Folders request{{locale, scannedValue({0, 0}, locale)}};
    const uid_t owners[] = {990, 999, platform::LoginAccounts::nobody, 0, person};
    for (const Open& open : opens)
        for (const uid_t owner : owners) {
            const std::string tree = dir / ("moved/" + std::to_string(owner));
            dir.write("moved/" + std::to_string(owner) + "/locked/secret", "unscanned");
            own(tree + "/locked/secret", owner, owner, 0600);
            own(tree + "/locked", owner, owner, owner == person ? 0700 : 0755);
            own(tree, owner, owner, 0755);
            ASSERT_EQ(std::rename(tree.c_str(), (locale + "/" + open.name + "/" + std::to_string(owner)).c_str()), 0);
        }
    run(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders, (Folders{{locale, {0, 0, static_cast<std::int64_t>(ErrorKind::othersCanChange)}}}));
    for (const Open& open : opens) {
        const std::string folder = locale + "/" + open.name;
        EXPECT_EQ(FileManager::contentsOfFile(folder + "/surplus"), "surplus") << open.name;
        for (const uid_t owner : owners)
            EXPECT_EQ(FileManager::contentsOfFile(folder + "/" + std::to_string(owner) + "/locked/secret"), "unscanned")
                << open.name << ", " << owner;
    }
    EXPECT_FALSE(FileManager::fileExists(locale + "/closed"));
}

// An attacker who read the mend waits for root's first removal in the closed part of the ticked
// folder, then moves trees of root's, a system account's and the person's own into its open part
// and exchanges them with what that part held at the scan: whether root met the open part before or
// after, nothing in it goes, and the closed part is emptied.
TEST_F(PrivilegedDeleteTest, TreesMovedAndExchangedIntoAnOpenFolderDuringTheRemovalStay) {
    constexpr uid_t person = 61000;
    requester = {person, person};
    for (int i = 0; i < 3000; ++i) dir.write("locale/a/" + std::to_string(i), "surplus");
    for (int i = 0; i < 3000; ++i) dir.write("locale/b/" + std::to_string(i), "surplus");
    own(dir / "locale/b", 0, 0, 0777);
    const uid_t owners[] = {0, 990, person};
    for (const uid_t owner : owners) {
        const std::string tree = dir / ("moved/" + std::to_string(owner));
        dir.write("moved/" + std::to_string(owner) + "/locked/secret", "unscanned");
        own(tree + "/locked/secret", owner, owner, 0600);
        own(tree + "/locked", owner, owner, 0700);
    }
    const std::string locale = dir / "locale";
    const std::string into =
        runActingOnTheOtherPart({{locale, scannedValue({0, 0}, locale)}}, locale, [&](const std::string& other) {
            // Tree k ends under the name of the k-th file the scan saw there.
            for (std::size_t k = 0; k < std::size(owners); ++k) {
                const std::string in = other + "/tree-" + std::to_string(k);
                if (std::rename((dir / ("moved/" + std::to_string(owners[k]))).c_str(), in.c_str()) != 0 ||
                    ::renameat2(AT_FDCWD, in.c_str(), AT_FDCWD, (other + "/" + std::to_string(k)).c_str(),
                                RENAME_EXCHANGE) != 0)
                    return false;
            }
            return true;
        });

    ASSERT_EQ(into, locale + "/b") << "the trees were moved in while root emptied the closed part";
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders, (Folders{{locale, {0, 0, static_cast<std::int64_t>(ErrorKind::othersCanChange)}}}));
    for (std::size_t k = 0; k < std::size(owners); ++k)
        EXPECT_EQ(FileManager::contentsOfFile(into + "/" + std::to_string(k) + "/locked/secret"), "unscanned") << owners[k];
    EXPECT_EQ(std::distance(fs::directory_iterator(into), {}), 3000 + 3);
    EXPECT_FALSE(FileManager::fileExists(locale + "/a"));
}

// A cache folder scanned whole is emptied from the folder the check opened: moved away during its
// removal and another tree put at its name, the folder scanned is emptied where it went, and the
// tree now at the name is kept and answered as a change.
TEST_F(PrivilegedDeleteTest, AFolderScannedWholeIsRemovedAsHeldNotAsItsNameLaterNames) {
    for (int i = 0; i < 10000; ++i) dir.write("cache/" + std::to_string(i), "c");
    dir.write("theirs/locked/secret", "theirs");
    const std::string cache = dir / "cache";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, cache.c_str(), IN_DELETE), 0);
    bool swapped = false;
    std::thread swapper([&] {
        alignas(inotify_event) char events[4096];
        if (::read(watch, events, sizeof events) <= 0) return;
        swapped = std::rename(cache.c_str(), (dir / "moved").c_str()) == 0 &&
                  std::rename((dir / "theirs").c_str(), cache.c_str()) == 0;
    });
    run({{cache, scannedValue({0, 0}, cache)}});
    swapper.join();
    ::close(watch);

    ASSERT_TRUE(swapped);
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders, (Folders{{cache, {0, 0, static_cast<std::int64_t>(ErrorKind::changed)}}}));
    EXPECT_EQ(FileManager::contentsOfFile(cache + "/locked/secret"), "theirs");
    EXPECT_TRUE(fs::is_empty(dir / "moved"));
}

// The owner of a ticked copy, at root's first removal in it, unlinks checked files of the part not
// yet emptied and makes new ones of their length and times until the freed inode numbers come
// back: root removes none of them, and the copy changed.
TEST_F(PrivilegedDeleteTest, ANewFileUnderAFreedInodeNumberOfACheckedOneStays) {
    const std::string volume = dir.mkdir("volume");
    std::string into;
    std::vector<std::string> reused, left;
    std::optional<RecordingSink::Finished> answer;
    const std::string setUp = testsupport::onSmallExt4Volume(volume, 64, [&] {
        const std::string copy = volume + "/copy";
        std::vector<std::string> names;
        for (int i = 0; i < 64; ++i) names.push_back(std::to_string(i));
        for (const std::string part : {"a", "b"})
            for (int i = 0; i < 3000; ++i) {
                fs::create_directories(copy + "/" + part);
                std::ofstream(copy + "/" + part + "/" + std::to_string(i)) << "seen";
            }
        const auto copyKey = platform::FolderContents::key(copy);
        ASSERT_TRUE(copyKey);
        into = runActingOnTheOtherPart({{copy, scannedValue({0, 0}, copy, *copyKey)}}, copy, [&](const std::string& other) {
            reused = testsupport::reuseInodes(other, names);
            return true;
        });
        for (const std::string& path : reused)
            if (FileManager::fileExists(path)) left.push_back(path);
        answer = sink->onlyAnswer();
    });
    if (!setUp.empty()) GTEST_SKIP() << setUp;
    ASSERT_FALSE(into.empty());
    ASSERT_FALSE(reused.empty()) << "no freed inode number came back";
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders.begin()->second.back(), static_cast<std::int64_t>(ErrorKind::changed));
    EXPECT_EQ(left, reused) << "of " << reused.size() << " new files under checked numbers";
}

// A ticked folder removed since the scan and made again under its freed number by its owner, holding
// what no scan saw, is another folder: root keeps it and answers it changed, also where inodes are
// too small to hold a birth time.
TEST_F(PrivilegedDeleteTest, AFolderMadeAgainUnderItsFreedNumberStays) {
    for (const std::string options : {"", "-I 128"}) {
        SCOPED_TRACE("mkfs.ext4 " + options);
        const std::string volume = dir.mkdir("volume" + std::to_string(options.size()));
        std::optional<RecordingSink::Finished> answer;
        const std::string ticked = volume + "/ticked";
        bool unseenLeft = false;
        const std::string setUp = testsupport::onSmallExt4Volume(
            volume, 32,
            [&] {
                fs::create_directory(ticked);
                std::ofstream(ticked + "/seen") << "seen";
                const Folders request{{ticked, scannedValue({0, 0}, ticked)}};
                ASSERT_TRUE(testsupport::remakeUnderItsNumber(ticked)) << "the freed number did not come back";
                sink = std::make_shared<RecordingSink>();
                run(request);
                unseenLeft = fs::exists(ticked + "/unseen");
                answer = sink->onlyAnswer();
            },
            options);
        if (!setUp.empty()) GTEST_SKIP() << setUp;
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->folders, (Folders{{ticked, {0, 0, static_cast<std::int64_t>(ErrorKind::changed)}}}));
        EXPECT_TRUE(unseenLeft);
    }
}

// A stop sent while a copy's files are read reaches the reading: it ends within a step, the copy
// stays and is answered as stopped, and so is every entry after it.
TEST_F(PrivilegedDeleteTest, AStopReachesTheReadingOfACopyAlreadyRunning) {
    dir.write("copy/note", "a note");
    ASSERT_EQ(::truncate(dir.write("copy/big").c_str(), std::int64_t{256} << 20), 0);
    const std::string copy = dir / "copy", after = dir.write("z-after", "x");
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);
    int steps = 0, stepsAfterStop = 0;
    RunLimits stopping = limits();
    // Each step of the work asks whether the requester is still there: the tenth sends the stop.
    stopping.peerLeft = [&] {
        if (++steps == 10) stop = true;
        if (stop) ++stepsAfterStop;
        return false;
    };
    PrivilegedDelete(stopping).deleteItems(
        {{copy, scannedValue({0, 0}, copy, *copyKey)}, {after, scannedValue({0, 1}, after)}}, sink, 3,
        platform::RootGate(requester.uid));

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    const auto stopped = static_cast<std::int64_t>(ErrorKind::stop);
    EXPECT_EQ(answer->folders, (Folders{{copy, {0, 0, stopped}}, {after, {0, 1, stopped}}}));
    EXPECT_LE(stepsAfterStop, 2);
    EXPECT_TRUE(FileManager::fileExists(copy + "/big"));
    EXPECT_TRUE(FileManager::fileExists(after));
}

// A copy that gained a sparse file of 8 TiB after the question is told apart by its lengths
// before any file is read; a key telling more entries than one removal may check is answered so,
// and the copy is kept either way.
TEST_F(PrivilegedDeleteTest, ACopyGrownOrTooLargeIsAnsweredBeforeItsFilesAreRead) {
    dir.write("copy/inner", "copy");
    const std::string copy = dir / "copy";
    dir.write("many/inner", "copy");
    const std::string many = dir / "many";
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);
    ASSERT_EQ(::truncate(dir.write("copy/sparse").c_str(), std::int64_t{8} << 40), 0);
    const std::string tooMany = std::to_string(platform::FolderContents::maxEntries + 1) + " 4 " + std::string(64, 'e');
    run({{copy, scannedValue({0, 0}, copy, *copyKey)}, {many, scannedValue({0, 1}, many, tooMany)}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->folders, (Folders{{copy, {0, 0, static_cast<std::int64_t>(ErrorKind::changed)}},
                                        {many, {0, 1, static_cast<std::int64_t>(ErrorKind::tooManyEntries)}}}));
    EXPECT_TRUE(FileManager::fileExists(copy + "/inner"));
    EXPECT_TRUE(FileManager::fileExists(many + "/inner"));
}

// Folders holding several names of one file (a package cache linking its store), walked or a copy
// checked by its key, go whole and are answered so, though removing one name moves the file's
// change time; a name outside them stays.
TEST_F(PrivilegedDeleteTest, FoldersHoldingSeveralNamesOfOneFileGoWholeAndAreAnsweredSo) {
    const std::string cache = dir / "cache", deep = dir / "deep", copy = dir / "copy";
    ASSERT_TRUE(testsupport::makeLinked(cache, {{"f", "g"}}));
    ASSERT_TRUE(testsupport::makeLinked(deep, {{"f", "sub/g", "sub/deeper/h"}, {"../store", "from-store"}, {"single"}}));
    ASSERT_TRUE(testsupport::makeLinked(copy, {{"a", "b"}, {"sub/c", "sub/d", "e"}}));
    const auto copyKey = platform::FolderContents::key(copy);
    ASSERT_TRUE(copyKey);
    run({{cache, scannedValue({0, 0}, cache)},
         {copy, scannedValue({0, 1}, copy, *copyKey)},
         {deep, scannedValue({0, 2}, deep)}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->folders, (Folders{{cache, {0, 0, 1}}, {copy, {0, 1, 1}}, {deep, {0, 2, 1}}}));
    for (const std::string& folder : {cache, copy, deep}) EXPECT_FALSE(FileManager::fileExists(folder)) << folder;
    EXPECT_EQ(FileManager::contentsOfFile(dir / "store"), "linked");
}

// The owner of a ticked folder holding one file's names in both its parts, who has read how root
// holds such a file, at root's first unlink of one such name removes the file's other names and
// makes new files of its length and times where they were until the number comes back, and so for
// a file of one name not yet reached: only that file's number comes back, root removes no new file
// and everything checked, and the copy changed.
TEST_F(PrivilegedDeleteTest, NoNewFileGetsTheNumberOfAFileOfSeveralNamesOneOfWhichRootTook) {
    const std::string volume = dir.mkdir("volume");
    const std::string setUp = testsupport::onSmallExt4Volume(volume, 64, [&] {
        const std::string folder = volume + "/copy";
        const auto files = testsupport::twoParts(128, 2000);
        ASSERT_TRUE(testsupport::makeLinked(folder, files));
        const auto key = platform::FolderContents::key(folder);
        ASSERT_TRUE(key);
        std::optional<std::vector<std::string>> reused;
        const std::string into =
            runActingOnTheOtherPart({{folder, scannedValue({0, 0}, folder, *key)}}, folder, [&](const std::string&) {
                // Root goes on meanwhile: the first name of a file of several comes soon.
                const auto deadline = std::chrono::steady_clock::now() + 60s;
                while (!(reused = testsupport::takeNumberOfOneGone(folder, files)))
                    if (std::chrono::steady_clock::now() > deadline) return false;
                return true;
            });

        ASSERT_FALSE(into.empty()) << "no name of a file of several went";
        ASSERT_FALSE(reused->empty()) << "no freed inode number came back";
        EXPECT_EQ(testsupport::wrongAfterReuse(folder, *reused), "");
        const auto answer = sink->onlyAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->folders, (Folders{{folder, {0, 0, static_cast<std::int64_t>(ErrorKind::changed)}}}));
    });
    if (!setUp.empty()) GTEST_SKIP() << setUp;
}

}  // namespace
}  // namespace sweepora
