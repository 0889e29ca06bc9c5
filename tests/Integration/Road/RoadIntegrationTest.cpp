#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Message.h"
#include "Shared/Messages/HelperProtocol.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::LaunchJobs;
using testing::HasSubstr;
using testing::Not;
using testsupport::chownTree;
using testsupport::copyExecutable;

constexpr uid_t nobody = 65534;    // the user who authorized the helper
constexpr uid_t stranger = 65533;  // any other local user


// A well-formed delete request for `path` as it is now, as the broker would send it, framed for the wire.
std::string deleteRequestFrame(const std::string& path) {
    platform::Message request;
    request.callId = 1;
    request.method = sweepora::HelperProtocol::operationMethod;
    request.arguments = {sweepora::foldersValue({{path, testsupport::scannedValue({0, 0}, path)}}),
                         platform::XPCValue(platform::XPCObjectRef{nullptr, nullptr, 1}), std::int64_t{1},
                         std::int64_t{0}};
    return *platform::Codec::encodeFrame(request.toValue(), platform::CodecLimits{});
}

enum class Heard { refused = 0, answered = 1, nothingInTime = 3 };

// Starts `program` as `uid` with the injected library aimed at the helper's socket; `mode` is
// its other setting: ROAD_ATTACK_FRAME (a frame file to send) or ROAD_ATTACK_HOLD (connections to hold).
pid_t startInjected(uid_t uid, const std::string& program, const char* mode, const std::string& value) {
    const std::string socketPath = LaunchJobs::socketPath(ROAD_HELPER_NAME);
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(99);
        ::setenv("LD_PRELOAD", ROAD_INJECT, 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        ::setenv("ROAD_ATTACK_SOCKET", socketPath.c_str(), 1);
        ::setenv(mode, value.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(98);
    }
    return child;
}

// Runs `program` as `uid` with the injected library, which sends `frame` to the helper's socket
// before the program's own code runs; what the injected code heard back.
Heard injectedAs(uid_t uid, const std::string& program, const std::string& frameFile) {
    int status = 0;
    ::waitpid(startInjected(uid, program, "ROAD_ATTACK_FRAME", frameFile), &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << program << " as " << uid << ": " << status;
    return static_cast<Heard>(WEXITSTATUS(status));
}

class RoadIntegration : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;
        dir_ = new testsupport::TempDir();
        fs::permissions(dir_->path(), fs::perms(0755));
        places_ = new testsupport::RedirectedPlaces(*dir_ / "world");
        fs::create_directories(*dir_ / "world");
        const std::string contents = *dir_ / "Fixture.app/Contents";
        fs::create_directories(contents);
        fs::copy_file(ROAD_APP_INFO, contents + "/Info.plist");
        copyExecutable(ROAD_DRIVER, contents + "/MacOS/Sweepora");
        const std::string xpc = contents + "/XPCServices/SweeporaXPCService.xpc/Contents";
        copyExecutable(ROAD_BROKER, xpc + "/MacOS/SweeporaXPCService");
        fs::copy_file(ROAD_BROKER_INFO, xpc + "/Info.plist");
        copyExecutable(ROAD_HELPER, contents + "/Library/LaunchServices/" ROAD_HELPER_NAME);
        broker_ = xpc + "/MacOS/SweeporaXPCService";
        driver_ = contents + "/MacOS/Sweepora";
        // The privileged half of an install, as pkexec runs it when user `nobody` authorized it.
        platform::ProcessOptions asPkexec;
        asPkexec.environment["PKEXEC_UID"] = std::to_string(nobody);
        installed_ = platform::Process::run(broker_, {"--install-helper"}, asPkexec).succeeded();
    }
    static void TearDownTestSuite() {
        if (!dir_) return;
        LaunchJobs::stop(ROAD_HELPER_NAME);
        delete places_;
        places_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root";
        ASSERT_TRUE(installed_);
    }

    // The broker of user 65534 finds the helper current, so it installs nothing.
    static void prepareNobodysHome() {
        const std::string home = *dir_ / "world/home/nobody";
        fs::create_directories(home + "/.config");
        platform::PropertyList::writeFile(home + "/.config/com.velmora.Sweepora.XPCService.plist",
                                          platform::PlistValue::Dictionary{{"com.velmora.SweeporaHelperTool", "1.0"}});
        chownTree(home, nobody);
    }

    static inline testsupport::TempDir* dir_ = nullptr;
    static inline testsupport::RedirectedPlaces* places_ = nullptr;
    static inline std::string broker_, driver_;
    static inline bool installed_ = false;
};

TEST_F(RoadIntegration, InstalledHelperIsRootsAndServesTheBrokerOfTheUserWhoAuthorizedIt) {
    EXPECT_TRUE(LaunchJobs::isRunning(ROAD_HELPER_NAME));
    auto requirement = LaunchJobs::clientRequirement(ROAD_HELPER_NAME);
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->executablePath, broker_);
    EXPECT_THAT(requirement->allowedUids, testing::UnorderedElementsAre(0u, nobody));
    EXPECT_TRUE(LaunchJobs::isInstalledFor(ROAD_HELPER_NAME, nobody, broker_));
    EXPECT_FALSE(LaunchJobs::isInstalledFor(ROAD_HELPER_NAME, stranger, broker_));
    // No systemd in this world: the helper was started detached and no unit was written.
    EXPECT_FALSE(fs::exists(LaunchJobs::socketUnitPath(ROAD_HELPER_NAME)));
    struct stat info{};
    ASSERT_EQ(::stat(LaunchJobs::installedPath(ROAD_HELPER_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_mode & 022, 0u);
}

TEST_F(RoadIntegration, UserCleanRemovesWhatTheUserMayInProcessAndTheRestThroughTheHelper) {
    prepareNobodysHome();

    const std::string data = *dir_ / "data";
    const auto userFile = dir_->write("data/user/cache.bin", "u");
    const auto userTree = dir_->write("data/user/tree/x", "x");
    chownTree(data + "/user", nobody);
    // The user's folder may be removed by the check, but it holds a folder of root's with contents.
    const auto userMixed = data + "/user/mixed";
    dir_->write("data/user/mixed/of-root/inner", "i");
    dir_->write("data/user/mixed/own", "o");
    ::chown(userMixed.c_str(), nobody, nobody);
    const auto rootFile = dir_->write("data/root/root.log", "r");
    const auto outside = dir_->write("outside/keep", "precious");
    dir_->write("data/root/tree/inner", "i");
    fs::create_symlink(outside, data + "/root/tree/link");
    fs::create_directory_symlink(*dir_ / "outside", data + "/root/tree/dirlink");
    const auto rootTree = data + "/root/tree";
    const auto missing = data + "/root/missing";
    const auto unticked = dir_->write("data/root/unticked", "stay");

    auto output = testsupport::runProgramAs(
        nobody, driver_,
        {userFile, data + "/user/tree", userMixed, rootFile, rootTree, missing, "--unticked", unticked},
        *dir_ / "driver.out");

    EXPECT_THAT(output, HasSubstr("allFinish"));
    EXPECT_THAT(output, Not(HasSubstr("exit")));
    for (const auto& gone : {userFile, userTree, userMixed, rootFile, rootTree}) EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    EXPECT_EQ(platform::FileManager::contentsOfFile(outside).value_or(""), "precious");
    EXPECT_TRUE(fs::exists(unticked));
    // In-process removals are reported; the helper's are not.
    EXPECT_THAT(output, HasSubstr("progress file://" + userFile));
    EXPECT_THAT(output, Not(HasSubstr("progress file://" + rootFile)));
    EXPECT_THAT(output, Not(HasSubstr("progress file://" + userMixed)));
    // The missing path was answered with a failure and stays; the model is renumbered.
    EXPECT_THAT(output, HasSubstr("kept 0 " + missing + "\nkept 1 " + unticked + "\nallFinish"));
}

// The helper is installed and running for the user, but this broker's own record of the install is
// missing (another bundle's broker, or fresh settings, installed it): the broker asks the helper and
// uses it, with no install again, which would ask for a password (and here, with no pkexec, fail).
TEST_F(RoadIntegration, AHelperServingTheUserIsUsedWithoutTheBrokersOwnRecord) {
    const std::string home = *dir_ / "world/home/nobody";
    fs::create_directories(home + "/.config");
    const std::string record = home + "/.config/com.velmora.Sweepora.XPCService.plist";
    fs::remove(record);
    chownTree(home, nobody);
    const auto rootFile = dir_->write("data/root/only the helper may remove", "r");

    auto output = testsupport::runProgramAs(nobody, driver_, {rootFile}, *dir_ / "driver.out");

    EXPECT_THAT(output, HasSubstr("allFinish"));
    EXPECT_FALSE(fs::exists(rootFile));
    const auto recorded = platform::PropertyList::readFile(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->find("com.velmora.SweeporaHelperTool")->asString(), "1.0");
}

// The file manager's shred of a folder: each of its files, the hidden one included, is overwritten
// where it lies (the same inode, read through a descriptor opened before, holds other bytes) and
// removed, and then the folder goes.
TEST_F(RoadIntegration, ShredOverwritesEachFileInPlaceThenRemovesTheFolder) {
    prepareNobodysHome();
    const std::string original(70000, 'S');
    const auto visible = dir_->write("shred/tree/visible", original);
    const auto hidden = dir_->write("shred/tree/.hidden/inner", original);
    chownTree(*dir_ / "shred", nobody);
    std::vector<std::pair<int, ino_t>> opened;
    for (const auto& path : {visible, hidden}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        opened.emplace_back(::open(path.c_str(), O_RDONLY), info.st_ino);
    }

    const auto output =
        testsupport::runProgramAs(nobody, driver_, {"--shred", *dir_ / "shred/tree"}, *dir_ / "shred.out");

    EXPECT_THAT(output, HasSubstr("shredded"));
    EXPECT_FALSE(fs::exists(*dir_ / "shred/tree"));
    for (const auto& [fd, inode] : opened) {
        struct stat info {};
        ASSERT_EQ(::fstat(fd, &info), 0);
        EXPECT_EQ(info.st_ino, inode);
        EXPECT_EQ(info.st_nlink, 0u);
        std::string now(original.size() + 1, '\0');
        EXPECT_EQ(::pread(fd, now.data(), now.size(), 0), static_cast<ssize_t>(original.size()));
        EXPECT_EQ(now.find(std::string(64, 'S')), std::string::npos);
        ::close(fd);
    }
}

// A shared group folder (set-gid, no sticky bit) holds a project folder of the other user's, in
// which lie the person's kept folder, the other's copy of it (theirs, 0755: the person's clean
// cannot remove it, so it goes to the helper) and a third user's tree. Each user is in the group.
constexpr uid_t third = 65532;
constexpr gid_t sharedGroup = 65530;
constexpr int filesEach = 3;

// A file's contents: `word` over and over, long enough for a duplicate scan to take the file.
std::string filled(const std::string& word) {
    std::string text;
    while (text.size() < 4096) text += word;
    return text;
}

struct GroupShare {
    std::string share, project, kept, copy, theirs, pause;
};

GroupShare makeGroupShare(const std::string& root) {
    fs::remove_all(root);
    GroupShare made{root + "/share", root + "/share/project", "", "", "", root + "/pause"};
    made.kept = made.project + "/kept";
    made.copy = made.project + "/copy";
    made.theirs = made.project + "/theirs";
    for (const auto& [folder, owner] : {std::pair{made.kept, nobody}, {made.copy, stranger}, {made.theirs, third}}) {
        fs::create_directories(folder + "/inner");
        for (int i = 0; i < filesEach; ++i)
            std::ofstream(folder + (i ? "/inner/" : "/") + std::to_string(i)) << filled(folder == made.theirs ? "theirs" : "same");
        chownTree(folder, owner);
        ::chmod(folder.c_str(), 0755);
    }
    ::chown(made.share.c_str(), 0, sharedGroup);
    ::chmod(made.share.c_str(), 02775);
    ::chown(made.project.c_str(), stranger, sharedGroup);
    ::chmod(made.project.c_str(), 02775);
    fs::create_directories(made.pause);
    ::chown(made.pause.c_str(), nobody, nobody);
    return made;
}

// How many of a tree's files are there with the contents `text`.
int filesHolding(const std::string& folder, const std::string& text) {
    int found = 0;
    for (int i = 0; i < filesEach; ++i)
        found += platform::FileManager::contentsOfFile(folder + (i ? "/inner/" : "/") + std::to_string(i)) == filled(text);
    return found;
}

// Runs `work` in a child of `uid`'s, a member of the shared group; whether it returned true.
bool asMember(uid_t uid, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {sharedGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(99);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How the person's clean finds the copy: a result list's item as its scan saw it, or the copy a
// duplicate scan of the shared folder found, with its content key.
enum class Found { asScanned, byDuplicateScan };

// The person's clean of the ticked copy; `meanwhile` runs while the clean would ask to allow the
// helper, after this process was refused the copy and before the helper acts.
std::string cleanTheCopy(const std::string& driver, const GroupShare& share, Found found, const std::string& output,
                         const std::function<void()>& meanwhile) {
    const std::vector<std::string> arguments =
        found == Found::asScanned
            ? std::vector<std::string>{"--pause", share.pause, share.copy}
            : std::vector<std::string>{"--pause", share.pause, "--duplicates", share.share, share.copy};
    auto clean = std::async(std::launch::async,
                            [&] { return testsupport::runProgramAs(nobody, driver, arguments, output); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(share.pause + "/asked") && std::chrono::steady_clock::now() < deadline &&
           clean.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    }
    const bool asked = fs::exists(share.pause + "/asked");
    if (asked) meanwhile();
    std::ofstream(share.pause + "/allowed") << "yes";
    std::string heard = clean.get();
    return asked ? heard : heard + "\nnever asked";
}

// The reported attack, with the swap made while the clean asks to allow the helper: the other
// renames the copy away and puts the third user's tree, the person's kept original, or a link to
// its project folder in its place, or adds a file to the copy found by a duplicate scan. The helper
// removes only the copy the scan saw; anything else at its name is kept and said with its reason,
// never counted as removed.
TEST_F(RoadIntegration, AttackTheHelperRemovesOnlyTheCopyTheScanSawAndSaysWhatChanged) {
    prepareNobodysHome();
    struct Case {
        const char* what;
        std::function<bool(const GroupShare&)> swap;
        const char* reason;
        bool onlyByDuplicateScan = false;
    };
    const Case cases[] = {
        {"the third user's tree at the copy's name",
         [](const GroupShare& at) {
             return std::rename(at.copy.c_str(), (at.project + "/away").c_str()) == 0 &&
                    std::rename(at.theirs.c_str(), at.copy.c_str()) == 0;
         },
         "It changed on disk since the scan."},
        {"the kept original at the copy's name",
         [](const GroupShare& at) {
             return std::rename(at.copy.c_str(), (at.project + "/away").c_str()) == 0 &&
                    std::rename(at.kept.c_str(), at.copy.c_str()) == 0;
         },
         "It changed on disk since the scan."},
        {"a link in place of the folder on the way",
         [](const GroupShare& at) {
             return std::rename(at.project.c_str(), (at.share + "/moved").c_str()) == 0 &&
                    ::symlink("moved", at.project.c_str()) == 0;
         },
         "A folder on its path was replaced by a link since the scan."},
        // The copy is the stranger's: refused by its owner before its check reads a file of it.
        {"a file added to the copy",
         [](const GroupShare& at) { return static_cast<bool>(std::ofstream(at.copy + "/inner/added") << "new"); },
         "It belongs to another user.", true},
    };
    for (const Found found : {Found::asScanned, Found::byDuplicateScan})
        for (const Case& attack : cases) {
            if (attack.onlyByDuplicateScan && found != Found::byDuplicateScan) continue;
            SCOPED_TRACE(std::string(attack.what) + (found == Found::asScanned ? "" : ", found by a duplicate scan"));
            const GroupShare share = makeGroupShare(*dir_ / "group");
            bool swapped = false;
            const std::string output = cleanTheCopy(driver_, share, found, *dir_ / "attack.out", [&] {
                swapped = asMember(stranger, [&] { return attack.swap(share); });
            });
            ASSERT_TRUE(swapped) << output;
            // Wherever each tree is now, all of it is there.
            const std::string project = fs::is_symlink(share.project) ? share.share + "/moved" : share.project;
            const std::string keptAt = fs::exists(project + "/kept") ? project + "/kept" : project + "/copy";
            const std::string theirsAt = fs::exists(project + "/theirs") ? project + "/theirs" : project + "/copy";
            EXPECT_EQ(filesHolding(keptAt, "same"), filesEach) << output;
            EXPECT_EQ(filesHolding(theirsAt, "theirs"), filesEach) << output;
            if (attack.onlyByDuplicateScan) {
                EXPECT_TRUE(fs::exists(share.copy + "/inner/added")) << output;
            }
            EXPECT_THAT(output, HasSubstr("notRemoved " + share.copy + ": " + attack.reason));
            if (found == Found::asScanned) {
                EXPECT_THAT(output, HasSubstr("kept 0 " + share.copy + "\nallFinish"));
            }
        }
}

// An attacker who read the mend exchanges the copy's name with the third user's tree as fast as
// they can while the helper removes. Whatever the helper meets, no file of the third user's goes,
// and a copy that stays is said, never counted as removed.
TEST_F(RoadIntegration, AttackNamesExchangedWhileTheHelperRemovesNeverCostAnotherUsersTree) {
    prepareNobodysHome();
    constexpr int rounds = 12;
    int copiesRemoved = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const GroupShare share = makeGroupShare(*dir_ / "group");
        struct stat copy {};
        ASSERT_EQ(::stat(share.copy.c_str(), &copy), 0);
        pid_t exchanger = -1;
        const std::string output = cleanTheCopy(driver_, share, Found::asScanned, *dir_ / "exchange.out", [&] {
            exchanger = ::fork();
            if (exchanger != 0) return;
            const gid_t groups[] = {sharedGroup};
            if (::setgroups(1, groups) != 0 || ::setgid(third) != 0 || ::setuid(third) != 0) ::_exit(99);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;) ::renameat2(AT_FDCWD, share.copy.c_str(), AT_FDCWD, share.theirs.c_str(), RENAME_EXCHANGE);
        });
        ASSERT_GT(exchanger, 0);
        ::kill(exchanger, SIGKILL);
        ::waitpid(exchanger, nullptr, 0);
        const std::string theirsAt = filesHolding(share.theirs, "theirs") ? share.theirs : share.copy;
        EXPECT_EQ(filesHolding(theirsAt, "theirs"), filesEach) << output;
        EXPECT_EQ(filesHolding(share.kept, "same"), filesEach) << output;
        struct stat now {};
        const std::string names[] = {share.copy, share.theirs};
        const bool copyStays = std::any_of(std::begin(names), std::end(names), [&](const std::string& name) {
            return ::stat(name.c_str(), &now) == 0 && now.st_ino == copy.st_ino;
        });
        if (copyStays) EXPECT_THAT(output, HasSubstr("notRemoved " + share.copy + ": ")) << output;
        else EXPECT_THAT(output, Not(HasSubstr("notRemoved"))) << output;
        copiesRemoved += !copyStays;
    }
    RecordProperty("copiesRemoved", copiesRemoved);
}

// Each peer sends a well-formed delete request for a file of root's. Only the broker run by the
// user who authorized the helper is served (the last case, which shows the request does harm when
// it is served); the others are closed unread and the file stays.
TEST_F(RoadIntegration, HelperServesOnlyTheBrokerOfAnAuthorizedUser) {
    struct Case {
        const char* who;
        uid_t uid;
        std::string program;
        Heard heard;
    };
    const std::vector<Case> cases = {
        {"another user's program", stranger, "/bin/true", Heard::refused},
        {"the genuine broker run by another user, with an injected library", stranger, broker_, Heard::refused},
        {"root, but another program", 0, "/bin/true", Heard::refused},
        {"the authorized user's broker", nobody, broker_, Heard::answered},
    };
    for (const auto& c : cases) {
        const auto victim = dir_->write(std::string("victims/") + c.who, "precious");
        const auto frameFile = dir_->write("frame", deleteRequestFrame(victim));
        ::chmod(frameFile.c_str(), 0644);
        EXPECT_EQ(injectedAs(c.uid, c.program, frameFile), c.heard) << c.who;
        EXPECT_EQ(fs::exists(victim), c.heard == Heard::refused) << c.who;
    }
    EXPECT_TRUE(LaunchJobs::isRunning(ROAD_HELPER_NAME));
}

// The authorized user drives its genuine broker to open connection after connection and hold
// them: with the helper's descriptors at a limit (as systemd's 1,024 would be, made small here),
// nobody else would be served. Root's own request must still get through.
TEST_F(RoadIntegration, OneUserHoldingConnectionsLocksNobodyElseOut) {
    const auto pid = platform::FileManager::contentsOfFile(LaunchJobs::pidFilePath(ROAD_HELPER_NAME));
    ASSERT_TRUE(pid);
    const pid_t helper = static_cast<pid_t>(std::stol(*pid));
    rlimit previous{}, few{48, 48};
    ASSERT_EQ(::prlimit(helper, RLIMIT_NOFILE, &few, &previous), 0);
    const pid_t holder = startInjected(nobody, broker_, "ROAD_ATTACK_HOLD", "64");
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const auto victim = dir_->write("victims/served despite the flood", "to be removed");
    const auto frameFile = dir_->write("frame", deleteRequestFrame(victim));
    ::chmod(frameFile.c_str(), 0644);
    EXPECT_EQ(injectedAs(0, broker_, frameFile), Heard::answered);
    EXPECT_FALSE(fs::exists(victim));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::prlimit(helper, RLIMIT_NOFILE, &previous, nullptr);
}

// An authorized user's broker asks the helper to exit while root's connection is open: the helper
// answers on, and ends only once that connection is gone.
TEST_F(RoadIntegration, AnExitEndsTheHelperOnlyOnceNoOtherUsersConnectionIsOpen) {
    const pid_t holder = startInjected(0, broker_, "ROAD_ATTACK_HOLD", "1");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    platform::Message exit;
    exit.method = sweepora::HelperProtocol::exitWithCodeMethod;
    exit.arguments = {std::int64_t{3}};
    platform::Message version;
    version.callId = 1;
    version.method = sweepora::HelperProtocol::getVersionMethod;
    const auto frameFile = dir_->write("frame", *platform::Codec::encodeFrame(exit.toValue(), {}) +
                                                    *platform::Codec::encodeFrame(version.toValue(), {}));
    ::chmod(frameFile.c_str(), 0644);
    EXPECT_EQ(injectedAs(nobody, broker_, frameFile), Heard::answered);
    EXPECT_TRUE(LaunchJobs::isRunning(ROAD_HELPER_NAME));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    bool running = true;
    for (int i = 0; i < 100 && running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = LaunchJobs::isRunning(ROAD_HELPER_NAME);
    }
    EXPECT_FALSE(running);
    // The next tests need it again.
    platform::ProcessOptions asPkexec;
    asPkexec.environment["PKEXEC_UID"] = std::to_string(nobody);
    installed_ = platform::Process::run(broker_, {"--install-helper"}, asPkexec).succeeded();
    EXPECT_TRUE(installed_);
}

TEST_F(RoadIntegration, WhereSystemdRunsTheHelperIsSocketActivated) {
    ASSERT_EQ(LaunchJobs::writeSystemdUnits(ROAD_HELPER_NAME), "");
    const auto socketUnit = platform::FileManager::contentsOfFile(LaunchJobs::socketUnitPath(ROAD_HELPER_NAME));
    const auto serviceUnit = platform::FileManager::contentsOfFile(LaunchJobs::serviceUnitPath(ROAD_HELPER_NAME));
    ASSERT_TRUE(socketUnit && serviceUnit);
    EXPECT_THAT(*socketUnit, HasSubstr("[Socket]\nListenStream=" + LaunchJobs::socketPath(ROAD_HELPER_NAME) + "\n"));
    EXPECT_THAT(*socketUnit, HasSubstr("SocketMode=0666\n"));
    EXPECT_THAT(*socketUnit, HasSubstr("[Install]\nWantedBy=sockets.target\n"));
    EXPECT_THAT(*serviceUnit, HasSubstr("Requires=" ROAD_HELPER_NAME ".socket\n"));
    EXPECT_THAT(*serviceUnit, HasSubstr("ExecStart=" + LaunchJobs::installedPath(ROAD_HELPER_NAME) + "\n"));
    EXPECT_THAT(*serviceUnit, HasSubstr("WorkingDirectory=/\n"));
    EXPECT_FALSE(LaunchJobs::startsOnDemand(ROAD_HELPER_NAME));  // units alone: systemd does not run here
    fs::create_directories(platform::Locations::systemdRuntime());
    EXPECT_TRUE(LaunchJobs::startsOnDemand(ROAD_HELPER_NAME));
    fs::remove_all(platform::Locations::systemdRuntime());
    fs::remove(LaunchJobs::socketUnitPath(ROAD_HELPER_NAME));
    fs::remove(LaunchJobs::serviceUnitPath(ROAD_HELPER_NAME));
}

TEST_F(RoadIntegration, BrokerRefusesAProcessThatIsNotItsApplication) {
    auto connection = platform::ServiceLauncher::launch(broker_);
    ASSERT_TRUE(connection);
    connection->setRemoteObjectInterface(sweepora::XPCServiceProtocol::interface());
    connection->resume();
    std::promise<bool> answered;
    connection->remoteObjectProxyWithErrorHandler([&](const platform::XPCError&) { answered.set_value(false); })
        ->call(sweepora::XPCServiceProtocol::bundledHelperVersionMethod, {},
               [&](platform::XPCValue::Array&) { answered.set_value(true); });
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(future.get());
}

// Where /usr/local is group-writable (root:staff 2775 on older Debian), a member of that group
// could make the helper's folder before the install and swap the helper, or edit the job file,
// after it: the install refuses, and says which folder to mend.
TEST(RoadInstall, RefusesAFolderOnTheWayThatOthersThanRootMayChange) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    constexpr uid_t member = 4321;  // of the folder's group; no passwd entry needed
    testsupport::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    testsupport::RedirectedPlaces places(dir / "world");
    const std::string local = dir / "world/usr/local";
    fs::create_directories(local);
    ASSERT_EQ(::chown(local.c_str(), 0, member), 0);
    ASSERT_EQ(::chmod(local.c_str(), 02775), 0);
    const std::string tools = platform::Locations::privilegedHelperTools();
    EXPECT_EQ(testsupport::runProgramAs(member, "/bin/mkdir", {"-p", tools}, dir / "mkdir.out"), "");
    const std::string helper = dir.write("helper", "#!/bin/sh\n");
    ::chmod(helper.c_str(), 0755);

    const std::string why = LaunchJobs::installAsRoot("com.test.RoadInstall", helper, "/bin/true", member);

    EXPECT_THAT(why,
                HasSubstr(local + " belongs to uid 0 with mode 2775; it must be root's and writable by root alone"));
    EXPECT_FALSE(fs::exists(LaunchJobs::jobFilePath("com.test.RoadInstall")));
    EXPECT_FALSE(fs::exists(LaunchJobs::installedPath("com.test.RoadInstall")));
}

TEST(RoadInstall, MakesEachMissingFolderRootsAndRefusesLinksAndOthersFolders) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    testsupport::TempDir dir;
    const std::string shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 01777);  // as /tmp
    EXPECT_EQ(LaunchJobs::makeRootsFolder(shared + "/a/b"), "");
    struct stat made {};
    ASSERT_EQ(::lstat((shared + "/a/b").c_str(), &made), 0);
    EXPECT_EQ(made.st_uid, 0u);
    EXPECT_EQ(made.st_mode & 07777, 0755u);

    fs::create_directory_symlink(shared + "/a", dir / "link");
    const std::string others = dir.mkdir("others");
    ::chown(others.c_str(), stranger, stranger);
    const std::string open = dir.mkdir("open");
    ::chmod(open.c_str(), 0777);
    for (const std::string& folder : {dir / "link/b", others, others + "/inside", open, shared})
        EXPECT_THAT(LaunchJobs::makeRootsFolder(folder), HasSubstr("cannot install the helper: ")) << folder;
    EXPECT_FALSE(fs::exists(others + "/inside"));
}

// The helper as systemd starts it: its units pass systemd's own check, and under Debian's
// socket activator, which hands the listening socket down as systemd does (descriptor 3,
// LISTEN_FDS, LISTEN_PID), it serves on that socket. There is no systemd as PID 1 here.
TEST(RoadSystemd, TheUnitsVerifyAndTheHelperServesOnAHandedDownSocket) {
    const std::string self = platform::ServiceLauncher::currentExecutable();
    struct stat image {};
    if (::geteuid() != 0 || ::stat(self.c_str(), &image) != 0 || image.st_uid != 0)
        GTEST_SKIP() << "needs root and a root-owned test executable";
    const auto analyze = platform::ProgramPaths::pathFor("systemd-analyze");
    const auto activate = platform::ProgramPaths::pathFor("systemd-socket-activate");
    ASSERT_TRUE(analyze && activate) << "the install script installs systemd's tools";
    testsupport::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    testsupport::RedirectedPlaces places(dir / "world");
    const std::string label = ROAD_HELPER_NAME;
    for (const std::string& folder : {platform::Locations::privilegedHelperTools(),
                                      platform::Locations::launchDaemons(), platform::Locations::helperSocketFolder()})
        ASSERT_EQ(LaunchJobs::makeRootsFolder(folder), "");
    copyExecutable(ROAD_HELPER, LaunchJobs::installedPath(label));
    platform::PropertyList::writeFile(
        LaunchJobs::jobFilePath(label),
        platform::PlistValue::Dictionary{
            {"AuthorizedClient", platform::PlistValue::Dictionary{{"ExecutablePath", self}, {"AllowedUIDs", "0"}}}});
    ASSERT_EQ(LaunchJobs::writeSystemdUnits(label), "");

    const auto verified = platform::Process::run(
        *analyze, {"verify", LaunchJobs::socketUnitPath(label), LaunchJobs::serviceUnitPath(label)});
    EXPECT_TRUE(verified.succeeded()) << verified.standardOutput << verified.standardError;

    const std::string socketPath = LaunchJobs::socketPath(label), installed = LaunchJobs::installedPath(label);
    const std::string root = "SWEEPORA_ROOT=" + platform::Locations::root();
    // The activator starts the helper as its child at the first connection; both end with the test.
    struct Activator {
        pid_t pid;
        ~Activator() {
            LaunchJobs::stop(ROAD_HELPER_NAME);
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } activator{::fork()};
    if (activator.pid == 0) {
        ::execl(activate->c_str(), activate->c_str(), "-l", socketPath.c_str(), "-E", root.c_str(), installed.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The socket's file appears at bind, before the activator listens: wait until it accepts.
    const auto accepts = [&socketPath] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return connected;
    };
    for (int i = 0; i < 500 && !accepts(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    auto connection = platform::Connection::connectTo(socketPath);
    connection->setRemoteObjectInterface(sweepora::HelperProtocol::interface());
    connection->resume();
    std::promise<std::string> version;
    connection
        ->remoteObjectProxyWithErrorHandler(
            [&](const platform::XPCError& error) { version.set_value("error " + error.description); })
        ->call(sweepora::HelperProtocol::getVersionMethod, {},
               [&](platform::XPCValue::Array& reply) { version.set_value(reply.at(0).asString()); });
    auto answer = version.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), "1.0");
    connection->invalidate();
}

}  // namespace
