#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/FileSteps.h"
#include "tests/App/Service/Hide/VaultFixture.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/SmallVolume.h"

namespace {

namespace fs = std::filesystem;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

const std::string notOurs =
    "Something that is not a lock file of yours stands where the vault's lock file belongs, beside the vault "
    "folder (a link, a folder or another account's file), so the vault was not opened and nothing was done. "
    "Remove it and try again.";
const std::string unopened =
    "The vault's lock file beside the vault folder cannot be made or opened (the folder above the vault is not "
    "yours to write, or the disk is read-only), so the vault was not opened and nothing was done.";
const std::string linkRefused =
    "The vault folder is a link that someone else could have placed, so it was not followed and nothing was done.";
const std::string wentAway =
    "The vault folder was moved or removed while this step waited for another copy of the application, so nothing "
    "was done. Put it back and open the hidden items again.";
const std::string noProcess =
    "The vault cannot be reached: /proc is not mounted, and the steps reach the vault's files through it. Nothing "
    "was done.";
constexpr uid_t otherAccount = 54321;

std::string lockFile() {
    const fs::path vault = HideService::vaultFolder();
    return (vault.parent_path() / ("." + vault.filename().string() + ".lock")).string();
}

// A vault with its list and one hidden file, and a file of the user's still to hide.
struct OpenVault {
    OpenVault() {
        EXPECT_TRUE(HideService::createHidePlist().ok);
        EXPECT_TRUE(model.reloadData().first);
        EXPECT_TRUE(HideService::addFile(model.plistDictonary, newRecord(hidden, HideKind::Hide)).ok);
        listBefore = readFile(HideService::hidePath());
    }
    // What a hide and an opening answer; neither may change a file.
    std::pair<std::string, std::string> refusals() {
        const auto hiding = HideService::addFile(model.plistDictonary, newRecord(file, HideKind::Hide));
        EXPECT_FALSE(hiding.ok);
        EXPECT_EQ(readFile(file), "to be hidden") << "the original went";
        HideModel opening(HideKind::Hide);
        const auto [opened, message] = opening.reloadData();
        EXPECT_FALSE(opened);
        EXPECT_EQ(readFile(HideService::hidePath()), listBefore);
        return {hiding.message, message};
    }
    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
    std::string hidden = world.userFile("Documents/hidden.txt", "hidden");
    std::string file = world.userFile("Documents/file.txt", "to be hidden");
    std::optional<std::string> listBefore;
};

// A second process, forked before any step of this one (a child of a step would share it): it runs
// `body` once told to go, and answers what that gives.
class SecondProcess {
public:
    explicit SecondProcess(const std::function<std::string()>& body) {
        EXPECT_EQ(::pipe(go_), 0);
        EXPECT_EQ(::pipe(answer_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            char byte = 0;
            (void)!::read(go_[0], &byte, 1);
            const auto said = body();
            (void)!::write(answer_[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(go_[0]);
        ::close(answer_[1]);
    }
    ~SecondProcess() {
        ::close(go_[1]);
        ::close(answer_[0]);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    SecondProcess(const SecondProcess&) = delete;
    SecondProcess& operator=(const SecondProcess&) = delete;

    pid_t pid() const { return child_; }
    void go() {
        const char byte = 1;
        (void)!::write(go_[1], &byte, 1);
    }
    // What it answered, once it ended.
    std::string answer() {
        std::string said;
        char buffer[4096];
        for (ssize_t n; (n = ::read(answer_[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        ::waitpid(std::exchange(child_, -1), nullptr, 0);
        return said;
    }

private:
    int go_[2]{-1, -1}, answer_[2]{-1, -1};
    pid_t child_ = -1;
};

// What `body` answers once this process is `uid`, an account the user database does not know, with
// the places it had.
std::string becoming(uid_t uid, const std::function<std::string()>& body) {
    const auto home = platform::Locations::home();
    const auto support = platform::Locations::applicationSupport();
    const auto settings = platform::Locations::preferences();
    ::unsetenv("SWEEPORA_ROOT");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", support.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return "not become the account";
    return body();
}

// The same in a process of its own.
std::string answerAs(uid_t uid, const std::function<std::string()>& body) {
    SecondProcess other([&] { return becoming(uid, body); });
    other.go();
    return other.answer();
}

// Anything but a lockable file of the user's at the lock file's name: no step goes on unlocked, and
// each says what is in the way; the link is not followed, nor its target touched.
TEST(VaultLock, WhatStandsAtTheLockFilesPlaceRefusesEveryStepAndSaysWhy) {
    const std::vector<std::pair<const char*, std::function<void(const OpenVault&)>>> cases{
        {"a dangling link", [](const OpenVault&) { fs::create_symlink("/nonexistent/lock", lockFile()); }},
        {"a link to a file",
         [](const OpenVault& vault) { fs::create_symlink(vault.world.path() + "/target", lockFile()); }},
        {"a folder", [](const OpenVault&) { fs::create_directory(lockFile()); }},
    };
    for (const auto& [name, plant] : cases) {
        SCOPED_TRACE(name);
        OpenVault vault;
        vaulttest::writeFile(vault.world.path() + "/target", "someone's file");
        fs::remove(lockFile());
        plant(vault);
        const auto [hiding, opening] = vault.refusals();
        EXPECT_EQ(hiding, notOurs);
        EXPECT_EQ(opening, notOurs);
        EXPECT_EQ(readFile(vault.world.path() + "/target"), "someone's file");
        const HideService::Step step;
        EXPECT_FALSE(step.held());
    }
}

// A FIFO (or a device) at the lock file's name is never opened for use: a program waiting to read
// from it is not given a writer, and the step says what is in the way.
TEST(VaultLock, AFifoAtTheLockFilesPlaceIsNeverOpened) {
    OpenVault vault;
    fs::remove(lockFile());
    ASSERT_EQ(::mkfifo(lockFile().c_str(), 0600), 0);
    std::atomic<bool> readerOpened{false};
    std::atomic<pid_t> readerThread{0};
    std::thread reader([&] {
        readerThread = ::gettid();
        const int fd = ::open(lockFile().c_str(), O_RDONLY | O_CLOEXEC);  // waits for a writer
        readerOpened = true;
        if (fd >= 0) ::close(fd);
    });
    // Until the reader waits in its open for a writer.
    const auto waiting = [&] {
        const auto wchan = readFile("/proc/self/task/" + std::to_string(readerThread.load()) + "/wchan");
        return readerThread != 0 && wchan && wchan->find("wait_for_partner") != std::string::npos;
    };
    for (int i = 0; i < 30000 && !waiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(waiting());
    EXPECT_EQ(vault.refusals(), std::make_pair(notOurs, notOurs));
    EXPECT_TRUE(waiting()) << "the FIFO was opened for writing";
    EXPECT_FALSE(readerOpened);
    const int writer = ::open(lockFile().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    reader.join();
    ::close(writer);
}

// For the user: a lock file of root's (left by a run under sudo), even while root holds it, is said
// as such, never as the vault open elsewhere; and so is a folder above the vault the user may not write.
TEST(VaultLock, AnotherAccountsLockFileOrAnUnwritableFolderAboveIsSaidToTheUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
    for (const bool heldByRoot : {false, true}) {
        SCOPED_TRACE(heldByRoot ? "held by root" : "left by root");
        OpenVault vault;
        testsupport::chownTree(vault.world.path(), otherAccount);
        ::chown(lockFile().c_str(), 0, 0);
        ::chmod(lockFile().c_str(), 0600);
        const int held = ::open(lockFile().c_str(), O_RDONLY);
        if (heldByRoot) {
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        const auto said = answerAs(otherAccount, [&] {
            const auto [hiding, opening] = vault.refusals();
            return hiding + "|" + opening;
        });
        EXPECT_EQ(said, notOurs + "|" + notOurs);
        ::close(held);
    }
    OpenVault vault;
    fs::remove(lockFile());
    testsupport::chownTree(vault.world.path(), otherAccount);
    const auto above = fs::path(HideService::vaultFolder()).parent_path();
    ::chown(above.c_str(), 0, 0);
    ::chmod(above.c_str(), 0755);
    const auto said = answerAs(otherAccount, [&] {
        const auto [hiding, opening] = vault.refusals();
        return hiding + "|" + opening;
    });
    EXPECT_EQ(said, unopened + "|" + unopened);
}

const std::string notAFolder =
    "Something that is not a folder of yours stands where the vault folder belongs (another account's folder, a "
    "file or a FIFO), so the vault was not opened and nothing was done. Move it away and try again.";

// A file or a FIFO at the vault folder's name, or another account's folder there (that account may
// read it and lock it for good), refuses every step and says what stands there.
TEST(VaultLock, WhatStandsAtTheVaultFoldersPlaceRefusesEveryStepAndSaysWhy) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a file", [] { vaulttest::writeFile(HideService::vaultFolder(), "a file"); }},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo(HideService::vaultFolder().c_str(), 0600), 0); }},
    };
    for (const auto& [name, put] : cases) {
        SCOPED_TRACE(name);
        OpenVault vault;
        fs::rename(HideService::vaultFolder(), HideService::vaultFolder() + ".away");
        put();
        vault.listBefore.reset();  // no list at its place now
        EXPECT_EQ(vault.refusals(), std::make_pair(notAFolder, notAFolder));
    }
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
    OpenVault vault;
    testsupport::chownTree(vault.world.path(), otherAccount);
    ::chown(HideService::vaultFolder().c_str(), 0, 0);
    ::chmod(HideService::vaultFolder().c_str(), 0755);
    const auto said = answerAs(otherAccount, [&] {
        const auto [hiding, opening] = vault.refusals();
        return hiding + "|" + opening;
    });
    EXPECT_EQ(said, notAFolder + "|" + notAFolder);
}

// The same put at the vault folder's name in the gap before the first opening makes the folder:
// said as what stands there, as from the next step on, and left as it stands.
TEST(VaultLock, WhatIsPutAtTheVaultFoldersPlaceBeforeTheFirstOpeningMakesItIsSaid) {
    struct Case {
        const char* name;
        std::function<void()> put;  // in the gap
        bool asAccount = false;     // run as the account, beside a folder of root's
    };
    const auto parked = [] { return fs::path(HideService::vaultFolder()).parent_path().string() + "/parked"; };
    const std::vector<Case> cases{
        {"a file", [] { vaulttest::writeFile(HideService::vaultFolder(), "a file"); }},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo(HideService::vaultFolder().c_str(), 0600), 0); }},
        {"another account's folder", [&] { fs::rename(parked(), HideService::vaultFolder()); }, true},
        {"a link to another account's folder", [&] { fs::create_symlink(parked(), HideService::vaultFolder()); }, true},
    };
    // The first list's making, and an opening before it.
    const std::vector<std::pair<const char*, std::function<std::string()>>> steps{
        {"making the first list", [] { return HideService::createHidePlist().message; }},
        {"opening", [] { return HideModel(HideKind::Hide).reloadData().second; }},
    };
    static std::function<void()> inTheGap;
    for (const auto& [step, run] : steps)
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(step) + ", " + each.name);
        if (each.asAccount && ::geteuid() != 0) continue;  // needs root, to be another user
        vaulttest::VaultWorld world;
        if (each.asAccount) {
            fs::create_directories(parked());
            testsupport::chownTree(world.path(), otherAccount);
            ::chown(parked().c_str(), 0, 0);
            ::chmod(parked().c_str(), 0755);
        }
        inTheGap = [&] {
            if (!fs::exists(fs::symlink_status(HideService::vaultFolder()))) each.put();
        };
        const auto firstOpening = [&] {
            platform::FileSteps::setHook([] { inTheGap(); });
            const auto said = run();
            platform::FileSteps::setHook(nullptr);
            return said + "|" + run();
        };
        const auto said = each.asAccount ? answerAs(otherAccount, firstOpening) : firstOpening();
        EXPECT_EQ(said, notAFolder + "|" + notAFolder);
        if (each.asAccount) {
            EXPECT_TRUE(fs::is_empty(HideService::vaultFolder())) << "the first list was made in another's folder";
        } else {
            EXPECT_TRUE(fs::exists(fs::symlink_status(HideService::vaultFolder())));
            EXPECT_FALSE(fs::is_directory(HideService::vaultFolder()));
        }
    }
}

// A lock file removed while a step holds it lets no second process in: the folder itself is held too.
TEST(VaultLock, ALockFileRemovedWhileHeldLetsNoSecondProcessIn) {
    OpenVault vault;
    SecondProcess second([] {
        const HideService::Step other(std::chrono::milliseconds(100));
        return std::string(other.held() ? "in" : "kept out");
    });
    {
        const HideService::Step step;
        ASSERT_TRUE(step.held());
        fs::remove(lockFile());
        second.go();
        EXPECT_EQ(second.answer(), "kept out");
    }
    EXPECT_TRUE(HideService::addFile(vault.model.plistDictonary, newRecord(vault.file, HideKind::Hide)).ok)
        << "the vault is locked again once the step ended";
}

const std::string notSetUp = "not set up: ";

// How a second process may stand towards the first's lock: beside it, or where the kernel's table
// of locks does not show it.
struct Sight {
    const char* name;
    std::function<std::string(const std::function<std::string()>&)> run;
    bool asAccount = false;  // another account: the first, root, holds the user's vault (a run under sudo)
};

// `body` behind a /proc of its own that hides other accounts' processes (hidepid).
std::string behindAHidingProc(const std::function<std::string()>& body) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", 0, "hidepid=invisible") != 0)
        return notSetUp + std::strerror(errno);
    return body();
}

const std::vector<Sight>& sights() {
    static const std::vector<Sight> all{
        {"beside it", [](const auto& body) { return body(); }},
        {"in another PID namespace",
         [](const auto& body) {
             if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return notSetUp + std::strerror(errno);
             // The namespace's first process, with a /proc of its own.
             return vaulttest::inAChild([&]() -> std::string {
                 if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                     ::mount("proc", "/proc", "proc", 0, nullptr) != 0)
                     return notSetUp + std::strerror(errno);
                 return body();
             });
         }},
        {"with /proc/locks covered",
         [](const auto& body) {
             if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount("/dev/null", "/proc/locks", nullptr, MS_BIND, nullptr) != 0)
                 return notSetUp + std::strerror(errno);
             return body();
         }},
        {"as the account, the holder root", [](const auto& body) { return becoming(otherAccount, body); }, true},
        {"as the account, the holder root hidden by /proc",
         [](const auto& body) { return behindAHidingProc([&] { return becoming(otherAccount, body); }); }, true},
    };
    return all;
}

// A copy of the vault folder put at its name, the lock file removed, while a step holds the folder
// copied: no second process is let in on the copy, where what it hid would be left aside once the
// folder held is put back; neither where it cannot see the holder's lock.
TEST(VaultLock, ACopyPutInTheVaultsPlaceWhileAStepHoldsTheFolderLetsNoSecondProcessIn) {
    for (const auto& sight : sights()) {
        SCOPED_TRACE(sight.name);
        if (sight.asAccount && ::geteuid() != 0) continue;  // needs root, to be another user
        OpenVault vault;
        if (sight.asAccount) testsupport::chownTree(vault.world.path(), otherAccount);
        SecondProcess second([&] {
            return sight.run([&] {
                HideModel opening(HideKind::Hide);
                const auto [opened, message] = opening.reloadData();
                if (!opened) return message;
                const auto hiding = HideService::addFile(opening.plistDictonary, newRecord(vault.file, HideKind::Hide));
                return hiding.ok ? std::string("in, and hid the file in the copy") : hiding.message;
            });
        });
        const auto folder = HideService::vaultFolder();
        std::string said;
        {
            const HideService::Step step;
            ASSERT_TRUE(step.held());
            fs::remove(lockFile());
            fs::rename(folder, folder + ".moved");
            ASSERT_EQ(std::system(("cp -a '" + folder + ".moved' '" + folder + "'").c_str()), 0);
            second.go();
            said = second.answer();
            fs::rename(folder, folder + ".copy");
            fs::rename(folder + ".moved", folder);
        }
        if (said.starts_with(notSetUp)) {
            std::cout << "[ skipped ] " << sight.name << ": " << said << "\n";
            continue;
        }
        EXPECT_EQ(said, HideService::openElsewhere);
        EXPECT_EQ(readFile(vault.file), "to be hidden");
        EXPECT_TRUE(HideService::addFile(vault.model.plistDictonary, newRecord(vault.file, HideKind::Hide)).ok);
    }
}

// Such a copy left in the vault's place once its holder let go is the vault, to another process and
// to the holder's own: the step ended, or its process was killed holding it.
TEST(VaultLock, ACopyLeftInTheVaultsPlaceOnceItsHolderLetGoIsOpen) {
    const auto folder = [] { return HideService::vaultFolder(); };
    const auto copyInPlace = [&] {
        fs::remove(lockFile());
        fs::rename(folder(), folder() + ".moved");
        ASSERT_EQ(std::system(("cp -a '" + folder() + ".moved' '" + folder() + "'").c_str()), 0);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"its step ended",
         [&] {
             const HideService::Step step;
             ASSERT_TRUE(step.held());
             copyInPlace();
         }},
        {"its process was killed",
         [&] {
             SecondProcess holder([] {
                 const HideService::Step step;
                 if (step.held()) ::pause();
                 return std::string("not held");
             });
             holder.go();
             // Copied once its record is written.
             std::error_code unwritten;
             bool ended = false;
             while ((fs::file_size(folder() + "/.held", unwritten) == 0 || unwritten) && !ended)
                 ended = ::waitpid(holder.pid(), nullptr, WNOHANG) != 0;
             ASSERT_FALSE(ended) << holder.answer();
             copyInPlace();
             ::kill(holder.pid(), SIGKILL);
             (void)holder.answer();
         }},
    };
    for (const auto& [name, heldAndCopied] : cases) {
        SCOPED_TRACE(name);
        OpenVault vault;
        SecondProcess second([&] {
            HideModel opening(HideKind::Hide);
            const auto [opened, message] = opening.reloadData();
            if (!opened) return message;
            return HideService::addFile(opening.plistDictonary, newRecord(vault.file, HideKind::Hide)).message;
        });
        heldAndCopied();
        fs::remove_all(folder() + ".moved");
        second.go();
        EXPECT_EQ(second.answer(), "");
        HideModel opening(HideKind::Hide);
        EXPECT_EQ(opening.reloadData(), std::make_pair(true, std::string()));
        EXPECT_EQ(opening.infos.size(), 2u);
    }
}

// Whether the watch `watching` saw its file opened.
bool sawOpened(int watching) {
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watching, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    return false;
}

// What stands at the name of the holder's record in the vault folder, put there or left by a crash as
// it was being written, names no holder: the steps go on, a FIFO there is never opened, a link is not
// followed, and once they end nothing is left at that name.
TEST(VaultLock, WhatStandsAtTheHolderRecordsNameIsNeverOpenedAndNamesNoHolder) {
    const auto record = [] { return HideService::vaultFolder() + "/.held"; };
    struct Case {
        const char* name;
        std::function<void(const std::string& outside)> put;
        bool isAFile = false;  // read, as a record is
        bool asAccount = false;
    };
    const std::vector<Case> cases{
        {"a FIFO", [&](const auto&) { ASSERT_EQ(::mkfifo(record().c_str(), 0600), 0); }},
        {"a link to a file of the user's", [&](const auto& outside) { fs::create_symlink(outside, record()); }},
        {"a record made and not yet written", [&](const auto&) { vaulttest::writeFile(record(), ""); }, true},
        {"another account's file",
         [&](const auto&) {
             vaulttest::writeFile(record(), "not a record");
             ASSERT_EQ(::chown(record().c_str(), otherAccount, otherAccount), 0);
         },
         true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.asAccount && ::geteuid() != 0) continue;  // needs root, to be another user
        OpenVault vault;
        const auto outside = vault.world.userFile("Documents/outside.txt", "the user's");
        each.put(outside);
        const platform::FileDescriptor watching(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        ASSERT_GE(::inotify_add_watch(watching.get(), record().c_str(), IN_OPEN | IN_DONT_FOLLOW), 0);
        EXPECT_TRUE(HideService::addFile(vault.model.plistDictonary, newRecord(vault.file, HideKind::Hide)).ok);
        HideModel opening(HideKind::Hide);
        EXPECT_EQ(opening.reloadData(), std::make_pair(true, std::string()));
        if (!each.isAFile) {
            EXPECT_FALSE(sawOpened(watching.get()));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(record())));
        EXPECT_EQ(readFile(outside), "the user's");
    }
}

// An older copy of the vault folder (made while nobody held it) put in its place, the lock file
// removed, while a step holds the folder: the holder is found in the kernel's table of locks, on a
// btrfs volume too, whose table names the superblock's device where stat gives the subvolume's; a
// holder there whose descriptors are not the second's to look into (root's) counts as one.
TEST(VaultLock, AnOlderCopyPutInTheVaultsPlaceWhileAStepHoldsTheFolderLetsNoSecondProcessIn) {
    struct Case {
        const char* name;
        bool btrfs = false;
        bool asAccount = false;     // the second runs as the account, the holder root
        bool hiddenByProc = false;  // and behind a /proc that hides other accounts' processes
    };
    for (const auto& each :
         {Case{"on this disk"}, Case{"on btrfs", true}, Case{"as the account, the holder root", false, true},
          Case{"as the account, the holder root hidden by /proc", false, true, true}}) {
        SCOPED_TRACE(each.name);
        if (each.asAccount && ::geteuid() != 0) continue;  // needs root, to be another user
        vaulttest::VaultWorld world;
        const auto root = world.path() + "/root";
        fs::create_directories(root);
        const auto olderCopyPutInPlace = [&] {
            HideModel model(HideKind::Hide);
            ASSERT_TRUE(HideService::createHidePlist().ok);
            ASSERT_TRUE(model.reloadData().first);
            const auto file = world.userFile("Documents/file.txt", "to be hidden");
            if (each.asAccount) testsupport::chownTree(world.path(), otherAccount);
            const auto folder = HideService::vaultFolder();
            ASSERT_EQ(std::system(("cp -a '" + folder + "' '" + folder + ".older'").c_str()), 0);
            SecondProcess second([&] {
                const auto hide = [&] {
                    HideModel opening(HideKind::Hide);
                    const auto [opened, message] = opening.reloadData();
                    if (!opened) return message;
                    const auto hiding = HideService::addFile(opening.plistDictonary, newRecord(file, HideKind::Hide));
                    return hiding.ok ? std::string("in, and hid the file in the copy") : hiding.message;
                };
                const auto asAccount = [&] { return becoming(otherAccount, hide); };
                return !each.asAccount ? hide() : each.hiddenByProc ? behindAHidingProc(asAccount) : asAccount();
            });
            {
                const HideService::Step step;
                ASSERT_TRUE(step.held());
                fs::remove(lockFile());
                fs::rename(folder, folder + ".moved");
                fs::rename(folder + ".older", folder);
                second.go();
                if (const auto said = second.answer(); said.starts_with(notSetUp))
                    std::cout << "[ skipped ] " << each.name << ": " << said << "\n";
                else
                    EXPECT_EQ(said, HideService::openElsewhere);
                fs::rename(folder, folder + ".older");
                fs::rename(folder + ".moved", folder);
            }
            EXPECT_EQ(readFile(file), "to be hidden");
        };
        if (!each.btrfs) {
            olderCopyPutInPlace();
        } else if (const auto setUp = testsupport::onSmallBtrfsVolume(root, olderCopyPutInPlace); !setUp.empty()) {
            std::cout << "[ skipped ] on btrfs: " << setUp << "\n";
        }
    }
}

// Before the first list there is no vault folder: a lock file removed or replaced while a first
// opening holds it still lets no second first opening in, and the first's list is the one that stands.
TEST(VaultLock, ALockFileRemovedOrReplacedWhileAFirstOpeningHoldsItLetsNoSecondProcessIn) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"removed", [] { fs::remove(lockFile()); }},
        {"replaced",
         [] {
             vaulttest::writeFile(lockFile() + ".new", "");
             fs::rename(lockFile() + ".new", lockFile());
         }},
    };
    for (const auto& [name, unlink] : cases) {
        SCOPED_TRACE(name);
        vaulttest::VaultWorld world;
        SecondProcess second([] {
            const HideService::Step step(std::chrono::milliseconds(100));
            if (!step.held()) return std::string("kept out");
            return std::string(HideService::createHidePlist().ok ? "in, and made a list" : "in");
        });
        std::optional<std::string> list;
        {
            const HideService::Step step;
            ASSERT_TRUE(step.held());
            unlink();
            second.go();
            EXPECT_EQ(second.answer(), "kept out") << "two processes held the vault at once";
            ASSERT_TRUE(HideService::createHidePlist().ok);
            list = readFile(HideService::hidePath());
        }
        HideModel opening(HideKind::Hide);
        EXPECT_TRUE(opening.reloadData().first);
        EXPECT_EQ(readFile(HideService::hidePath()), list);
    }
}


// A second process that waited while the vault folder was moved away says so and makes no new vault.
// Whether `pid` holds the file `path` open.
bool holdsOpen(pid_t pid, const std::string& path) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(fd.path(), error) == path) return true;
    return false;
}

TEST(VaultLock, ASecondProcessThatWaitedWhileTheFolderWasMovedAwaySaysSoAndMakesNone) {
    OpenVault vault;
    SecondProcess second([] {
        // Waiting as long as a loaded machine may take; the opening's step is within this one.
        const HideService::Step step(std::chrono::seconds(60));
        HideModel opening(HideKind::Hide);
        return opening.reloadData().second;
    });
    const auto vaultFolder = HideService::vaultFolder();
    {
        const HideService::Step step;
        second.go();
        for (int i = 0; i < 30000 && !holdsOpen(second.pid(), lockFile()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(holdsOpen(second.pid(), lockFile()));
        fs::rename(vaultFolder, vaultFolder + ".moved");
    }
    EXPECT_EQ(second.answer(), wentAway);
    EXPECT_FALSE(fs::exists(vaultFolder)) << "a new empty vault was made";
}

// Whether another process holds the lock file at its name now.
bool lockFileHeldElsewhere() {
    const int fd = ::open(lockFile().c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) ::close(fd);
    return held;
}

// A lock file replaced while a second process waited on it is not the lock any more: once the first
// lets go, the second takes the one at the name again, and stays out while a third holds that. The
// third, holding the new lock file while the first still holds the vault folder (here the one the
// first opening made), waits for the folder.
TEST(VaultLock, ALockFileReplacedWhileWaitedOnIsTakenAgainAtItsName) {
    vaulttest::VaultWorld world;
    const auto holding = world.path() + "/third holds", release = world.path() + "/third lets go";
    const auto exists = [](const std::string& path) {
        for (int i = 0; i < 30000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return fs::exists(path);
    };
    SecondProcess second([] {
        const HideService::Step step(std::chrono::milliseconds(3000));
        return std::string(step.held() ? "in" : "kept out");
    });
    SecondProcess third([&] {
        // Waiting as long as a loaded machine may take.
        const HideService::Step step(std::chrono::seconds(60));
        if (!step.held()) return std::string("kept out");
        vaulttest::writeFile(holding, "");
        return std::string(exists(release) ? "in" : "never let go");
    });
    {
        const HideService::Step step;
        ASSERT_TRUE(step.held());
        second.go();
        for (int i = 0; i < 30000 && !holdsOpen(second.pid(), lockFile()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(holdsOpen(second.pid(), lockFile()));
        vaulttest::writeFile(lockFile() + ".new", "");
        fs::rename(lockFile() + ".new", lockFile());
        third.go();
        for (int i = 0; i < 30000 && !lockFileHeldElsewhere(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(lockFileHeldElsewhere());
        EXPECT_FALSE(fs::exists(holding)) << "two processes held the vault at once";
    }
    ASSERT_TRUE(exists(holding));
    EXPECT_EQ(second.answer(), "kept out") << "two processes held the vault at once";
    vaulttest::writeFile(release, "");
    EXPECT_EQ(third.answer(), "in");
}

// The steps reach the vault through /proc: without it, each says so.
TEST(VaultLock, WithoutProcEveryStepSaysWhy) {
    OpenVault vault;
    std::string setUp;
    std::thread([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") != 0) {
            setUp = std::strerror(errno);
            return;
        }
        const auto [hiding, opening] = vault.refusals();
        EXPECT_EQ(hiding, noProcess);
        EXPECT_EQ(opening, noProcess);
        EXPECT_EQ(HideService::createHidePlist().message, noProcess);
    }).join();
    if (!setUp.empty()) GTEST_SKIP() << "no mount namespace of its own: " << setUp;
}

// A vault folder that is a link another account placed is not followed: neither opened nor made through.
TEST(VaultLock, AVaultFolderThatIsAnotherAccountsLinkIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    OpenVault vault;
    const auto vaultFolder = HideService::vaultFolder();
    fs::rename(vaultFolder, vaultFolder + ".real");
    fs::create_directory_symlink(vaultFolder + ".real", vaultFolder);
    ASSERT_EQ(::lchown(vaultFolder.c_str(), otherAccount, otherAccount), 0);
    const auto [hiding, opening] = vault.refusals();
    EXPECT_EQ(hiding, linkRefused);
    EXPECT_EQ(opening, linkRefused);

    vaulttest::VaultWorld fresh;
    const auto elsewhere = fresh.path() + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::permissions(elsewhere, fs::perms(0755));
    fs::create_directories(fs::path(HideService::vaultFolder()).parent_path());
    fs::create_directory_symlink(elsewhere, HideService::vaultFolder());
    ASSERT_EQ(::lchown(HideService::vaultFolder().c_str(), otherAccount, otherAccount), 0);
    EXPECT_EQ(HideService::createHidePlist().message, linkRefused);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0755));
}

}  // namespace
