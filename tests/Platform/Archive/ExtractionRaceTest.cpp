// Another user who may write the folder an archive unpacks in swaps the new folder's name for a
// link to a folder of the victim's, or for an empty folder of its own, over and over while the
// extraction runs. Whatever the timing, nothing may land in the victim's folder, nor in the
// attacker's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>

#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Platform/Archive/Support/FolderSwapper.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::FolderSwapper;

constexpr uid_t attacker = 65534;

class ExtractionRace : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
        ::chmod(dir.path().c_str(), 0755);
        shared = dir.mkdir("shared");
        ::chmod(shared.c_str(), 0777);  // writable by all, without the sticky bit
        target = dir.mkdir("home/target");
    }

    // Runs `rounds` extractions of `archive` into the shared folder's "out" against each decoy.
    void race(const ArchiveReader& archive, const std::string& password, int rounds) {
        FolderSwapper swapper(attacker, shared, "out", target);
        int escaped = 0, written = 0;
        for (const auto decoy : {FolderSwapper::Decoy::link, FolderSwapper::Decoy::ownFolder}) {
            for (int round = 0; round < rounds; ++round) {
                swapper.startRound(decoy);
                written += archive.extract(shared + "/out", password).succeeded();
                swapper.pause();
                escaped += swapper.escapes();
            }
        }
        EXPECT_EQ(escaped, 0) << "entries escaped over " << 2 * rounds << " rounds";
        EXPECT_GT(swapper.exchanges(), 0);
        std::cout << written << " of " << 2 * rounds << " rounds extracted, " << swapper.exchanges()
                  << " exchanges\n";
    }

    testsupport::TempDir dir;
    std::string shared, target;
};

TEST_F(ExtractionRace, NothingLandsOutsideTheFolderMadeWhileItsNameIsSwapped) {
    std::vector<testsupport::CraftedEntry> entries{{"docs", "", testsupport::CraftedEntry::Kind::folder},
                                                   {"evil.desktop", "[Desktop Entry]\n"}};
    for (int i = 0; i < 30; ++i) entries.push_back({"docs/f" + std::to_string(i) + ".txt", std::string(2000, 'x')});
    testsupport::write7z(dir / "plain.7z", entries);
    std::string error;
    const auto archive = ArchiveReader::open(dir / "plain.7z", error);
    ASSERT_TRUE(archive) << error;
    race(*archive, "", 150);
}

// The outside unarchiver writes by path: the path it is given must lead to the folder held.
TEST_F(ExtractionRace, NothingOfAProtectedArchiveLandsOutsideEither) {
    const auto tool = ProgramPaths::pathFor("7z");
    if (!tool || !ProgramPaths::pathFor("unar")) GTEST_SKIP() << "p7zip or unar is not installed";
    for (int i = 0; i < 10; ++i) dir.write("src/docs/f" + std::to_string(i) + ".txt", "secret");
    dir.write("src/evil.desktop", "[Desktop Entry]\n");
    ProcessOptions options;
    options.currentDirectory = dir / "src";
    ASSERT_TRUE(Process::run(*tool, {"a", "-bd", "-phorse", "--", dir / "locked.7z", "docs", "evil.desktop"}, options)
                    .succeeded());
    std::string error;
    const auto archive = ArchiveReader::open(dir / "locked.7z", error);
    ASSERT_TRUE(archive) << error;
    ASSERT_TRUE(archive->isPasswordProtected());
    race(*archive, "horse", 12);
}

// The writer keeps the folders it made for the entries that follow. With a umask of 0, and an empty
// folder of the person's open to everyone to extract into, the folders it makes for an archive's
// paths may be written by anyone, so another user keeps exchanging a held folder's name with a link
// to the victim's folder while the entries go in, turn by turn into it and beside it: what is held
// is the folder made, wherever its name went, and nothing lands in the victim's folder.
TEST_F(ExtractionRace, AHeldFolderWhoseNameIsSwappedForALinkTakesNothingElsewhere) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 100; ++i) {
        entries.push_back({"d/e/f" + std::to_string(i), "x"});
        entries.push_back({"d/g" + std::to_string(i), "y"});
    }
    testsupport::write7z(dir / "open.7z", entries);
    std::string error;
    const auto archive = ArchiveReader::open(dir / "open.7z", error);
    ASSERT_TRUE(archive) << error;
    auto* exchanges =
        new (::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<long>(0);
    const auto held = shared + "/out/d";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(attacker) != 0 || ::setuid(attacker) != 0) ::_exit(99);
        for (;;) {
            const int folder = ::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (folder < 0) continue;
            ::symlinkat(target.c_str(), folder, "decoy");
            for (int i = 0; i < 1000; ++i)
                if (::renameat2(folder, "e", folder, "decoy", RENAME_EXCHANGE) == 0) ++*exchanges;
            ::close(folder);
        }
    }
    const mode_t mask = ::umask(0);
    int escaped = 0;
    for (int round = 0; round < 40; ++round) {
        std::error_code ignored;
        fs::remove_all(shared + "/out", ignored);
        ::mkdir((shared + "/out").c_str(), 0777);
        archive->extract(shared + "/out", "");
        for (auto it = fs::recursive_directory_iterator(target, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            ++escaped;
    }
    ::umask(mask);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(escaped, 0);
    EXPECT_GT(exchanges->load(), 0);
    std::cout << exchanges->load() << " exchanges\n";
    ::munmap(exchanges, sizeof(std::atomic<long>));
}

// Another user who may write the folder an extraction makes its folder in (umask 0: the folder is
// open to everyone once it is done) moves that folder once, while the entries go in: into a folder
// of its own, renamed beside, or exchanged with a folder of its own. The person is never told the
// extraction succeeded with the entries elsewhere than the path shown, is told where they are, and
// none goes to the other's folder.
TEST_F(ExtractionRace, AFolderMovedWhileItFillsIsSaidWhereItWentAndNeverInTheOthersFolder) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 300; ++i) entries.push_back({"autostart/f" + std::to_string(i) + ".desktop", "[Desktop Entry]\n"});
    testsupport::write7z(dir / "many.7z", entries);
    std::string error;
    const auto archive = ArchiveReader::open(dir / "many.7z", error);
    ASSERT_TRUE(archive) << error;
    struct Turn {
        std::atomic<int> go{0}, done{0}, moved{0};
    };
    auto* turn = new (::mmap(nullptr, sizeof(Turn), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Turn;
    const auto out = shared + "/out", own = shared + "/own", beside = shared + "/moved";
    const auto entriesIn = [](const std::string& folder) {
        int files = 0;
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            files += it->is_regular_file(ignored);
        return files;
    };
    enum class Move { intoOwnFolder, renamedBeside, exchanged };
    for (const auto move : {Move::intoOwnFolder, Move::renamedBeside, Move::exchanged}) {
        SCOPED_TRACE(static_cast<int>(move));
        std::error_code ignored;
        for (const auto& path : {out, own, beside}) fs::remove_all(path, ignored);
        ::mkdir(own.c_str(), 0777);
        ASSERT_EQ(::chown(own.c_str(), attacker, attacker), 0);
        turn->go = turn->done = turn->moved = 0;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(attacker) != 0 || ::setuid(attacker) != 0) ::_exit(99);
            while (!turn->go) {
            }
            const int moved = move == Move::intoOwnFolder ? ::rename(out.c_str(), (own + "/out").c_str())
                              : move == Move::renamedBeside
                                  ? ::rename(out.c_str(), beside.c_str())
                                  : ::renameat2(AT_FDCWD, out.c_str(), AT_FDCWD, own.c_str(), RENAME_EXCHANGE);
            turn->moved = moved == 0;
            turn->done = 1;
            ::_exit(0);
        }
        // The other moves it once the first entry is in.
        const auto progress = [&](const ArchiveEntryInfo&, double) {
            if (turn->go.exchange(1)) return;
            while (!turn->done) {
            }
        };
        const mode_t mask = ::umask(0);
        const auto result = archive->extract(out, "", progress);
        ::umask(mask);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(turn->done.load(), 1);
        struct stat atOut {};
        const bool oursAtOut = ::lstat(out.c_str(), &atOut) == 0 && atOut.st_uid == 0;
        if (move == Move::intoOwnFolder) {
            // A folder open to its owner alone cannot be moved into another folder by anyone else.
            EXPECT_FALSE(turn->moved.load());
            EXPECT_TRUE(result.succeeded()) << result.error;
            EXPECT_TRUE(oursAtOut);
            EXPECT_EQ(entriesIn(out), 300);
            EXPECT_EQ(entriesIn(own), 0);
            continue;
        }
        ASSERT_TRUE(turn->moved.load());
        const auto went = move == Move::renamedBeside ? beside : own;
        EXPECT_FALSE(oursAtOut && entriesIn(out) == 300);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.error, ExtractionFolder::movedAway);
        EXPECT_EQ(result.elsewhere, fs::canonical(went, ignored).string());
        EXPECT_EQ(entriesIn(went), 300);
        struct stat there {};
        ASSERT_EQ(::lstat(went.c_str(), &there), 0);
        EXPECT_EQ(there.st_uid, 0u);
        EXPECT_EQ(there.st_mode & 0777, 0700u) << "a folder moved away stays its owner's alone";
    }
    turn->~Turn();
    ::munmap(turn, sizeof(Turn));
}

// Another user who may write the folder an extraction's folder lies in moves that folder, or a
// folder above it, once every entry is in and just before the folder is settled; or, in a folder
// of the person's open to everyone, puts a link or a folder of its own in place of a folder the
// extraction made. The folder moved away never opens to anyone, the one moved is said, and so is
// whatever was put in place of a folder made.
// What the other user's process and the extraction tell each other.
struct Turn {
    std::atomic<int> go{0}, done{0}, moved{0}, reads{0}, stop{0};
};

class SettleRace : public ExtractionRace {
protected:
    void SetUp() override {
        ExtractionRace::SetUp();
        if (IsSkipped()) return;
        turn = new (::mmap(nullptr, sizeof(Turn), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Turn;
    }
    void TearDown() override {
        if (!turn) return;
        turn->~Turn();
        ::munmap(turn, sizeof(Turn));
    }

    // The other user, once told: `act`, then, until stopped, tries to read `file`.
    pid_t other(const std::function<bool()>& act, const std::string& file) {
        turn->go = turn->done = turn->moved = turn->reads = turn->stop = 0;
        const pid_t child = ::fork();
        if (child != 0) return child;
        if (::setgid(attacker) != 0 || ::setuid(attacker) != 0) ::_exit(99);
        while (!turn->go) {
        }
        turn->moved = act();
        turn->done = 1;
        while (!turn->stop) {
            const int read = ::open(file.c_str(), O_RDONLY);
            if (read >= 0) {
                ++turn->reads;
                ::close(read);
            }
        }
        ::_exit(0);
    }
    void end(pid_t child) {
        turn->stop = 1;
        ::waitpid(child, nullptr, 0);
    }
    // Lets the other act once the last entry of `archive` is written, and waits until it did.
    ArchiveProgress actAfterTheLast(const ArchiveReader& archive, const std::function<void()>& then = {}) {
        return [this, last = archive.entries().back().pathname, then](const ArchiveEntryInfo& entry, double) {
            if (entry.pathname != last || turn->go.exchange(1)) return;
            while (!turn->done) {
            }
            if (then) then();
        };
    }

    Turn* turn = nullptr;
};

TEST_F(SettleRace, AFolderMovedAsItIsSettledStaysItsOwnersAloneAndIsSaid) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 5; ++i) entries.push_back({"f" + std::to_string(i), "the person's own"});
    testsupport::write7z(dir / "mine.7z", entries);
    std::string error;
    const auto archive = ArchiveReader::open(dir / "mine.7z", error);
    ASSERT_TRUE(archive) << error;
    enum class Moves { itself, folderAbove };
    for (const auto& [mask, maskName] : {std::pair<mode_t, const char*>{0000, "0"}, {0002, "002"}, {0022, "022"}}) {
        for (const Moves moves : {Moves::itself, Moves::folderAbove}) {
            SCOPED_TRACE(std::string("umask ") + maskName + (moves == Moves::itself ? ", itself" : ", the folder above"));
            std::error_code ignored;
            for (const auto& item : fs::directory_iterator(shared)) fs::remove_all(item.path(), ignored);
            const std::string above = dir.mkdir("shared/above");
            const std::string out = moves == Moves::itself ? shared + "/out" : above + "/out";
            const std::string from = moves == Moves::itself ? out : above;
            const std::string to = shared + "/moved";
            const std::string movedOut = moves == Moves::itself ? to : to + "/out";
            const pid_t child = other([&] { return ::rename(from.c_str(), to.c_str()) == 0; }, movedOut + "/f0");
            // Every change of the moved folder's own mode or times from the moment it was moved.
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            const auto progress = actAfterTheLast(*archive, [&] { ::inotify_add_watch(watch, movedOut.c_str(), IN_ATTRIB); });
            const mode_t previous = ::umask(mask);
            const auto result = archive->extract(out, "", progress);
            ::umask(previous);
            end(child);
            ASSERT_TRUE(turn->moved.load());
            int opened = 0;
            alignas(inotify_event) char events[4096];
            for (ssize_t length; (length = ::read(watch, events, sizeof events)) > 0;)
                for (char* at = events; at < events + length; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                    opened += reinterpret_cast<inotify_event*>(at)->len == 0;
            ::close(watch);
            EXPECT_EQ(opened, 0) << "the moved folder was given another mode";
            EXPECT_EQ(turn->reads.load(), 0) << "the other user read an entry of the moved folder";
            EXPECT_EQ(result.error, ExtractionFolder::movedAway);
            EXPECT_EQ(result.elsewhere, fs::canonical(movedOut, ignored).string());
            struct stat there {};
            ASSERT_EQ(::lstat(movedOut.c_str(), &there), 0);
            EXPECT_EQ(there.st_mode & 0777, 0700u);
        }
    }
}

TEST_F(SettleRace, ALinkOrAFolderPutInPlaceOfAFolderMadeIsSaid) {
    std::vector<testsupport::CraftedEntry> entries{{"d", "", testsupport::CraftedEntry::Kind::folder}};
    for (int i = 0; i < 5; ++i) entries.push_back({"d/f" + std::to_string(i), "x"});
    entries.push_back({"e/inner", "x"});  // "e" is made on the way, with no entry of its own
    testsupport::write7z(dir / "tree.7z", entries);
    std::string error;
    const auto archive = ArchiveReader::open(dir / "tree.7z", error);
    ASSERT_TRUE(archive) << error;
    // A folder of the person's, empty and open to everyone, to extract into.
    const std::string out = shared + "/out";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a folder of the other's");
        std::error_code ignored;
        fs::remove_all(out, ignored);
        ::mkdir(out.c_str(), 0777);
        ::chmod(out.c_str(), 0777);
        const pid_t child = other(
            [&] {
                for (const char* name : {"d", "e"}) {
                    const std::string made = out + "/" + name;
                    if (::rename(made.c_str(), (made + "-moved").c_str()) != 0) return false;
                    if ((link ? ::symlink(target.c_str(), made.c_str()) : ::mkdir(made.c_str(), 0777)) != 0) return false;
                }
                return true;
            },
            target + "/none");
        const mode_t previous = ::umask(0);
        const auto result = archive->extract(out, "", actAfterTheLast(*archive));
        ::umask(previous);
        end(child);
        ASSERT_TRUE(turn->moved.load());
        EXPECT_FALSE(result.succeeded());
        std::vector<std::pair<std::string, std::string>> said;
        for (const auto& refusal : result.refused) said.emplace_back(refusal.pathname, refusal.reason);
        const std::string replaced = "someone else put a link or another item in place of the folder made for it";
        EXPECT_EQ(said, (std::vector<std::pair<std::string, std::string>>{{"e", replaced}, {"d", replaced}}));
        EXPECT_TRUE(fs::is_empty(target));
    }
}

}  // namespace
}  // namespace platform
