// Another user who may write the folder an archive unpacks in swaps the new folder's name for a
// link to a folder of the victim's, or for an empty folder of its own, over and over while the
// extraction runs. Whatever the timing, nothing may land in the victim's folder, nor in the
// attacker's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>

#include "Platform/Archive/ArchiveReader.h"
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

// The writer keeps the folders it made for the entries that follow. With a umask of 0 the folders
// it makes for an archive's paths may be written by anyone, so another user keeps exchanging a
// held folder's name with a link to the victim's folder while the entries go in, turn by turn into
// it and beside it: what is held is the folder made, wherever its name went, and nothing lands in
// the victim's folder.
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

}  // namespace
}  // namespace platform
