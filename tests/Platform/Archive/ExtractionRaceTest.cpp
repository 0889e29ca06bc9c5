// Another user who may write the folder an archive unpacks in swaps the new folder's name for a
// link to a folder of the victim's, or for an empty folder of its own, over and over while the
// extraction runs. Whatever the timing, nothing may land in the victim's folder, nor in the
// attacker's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace platform
