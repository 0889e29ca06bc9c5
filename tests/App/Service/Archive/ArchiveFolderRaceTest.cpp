// Another user swaps the folder that holds the archive for a link to a folder of the victim's (or
// for a folder of its own), over and over, while the archive is opened and unpacked beside itself:
// in a group folder without the sticky bit, where the victim's folder holding the archive may be
// renamed by any member, and in the attacker's own folder in a sticky /tmp. Whatever the timing,
// nothing may land in the victim's folder, nor (in the group folder) in the attacker's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Platform/Archive/Support/FolderSwapper.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testsupport::FolderSwapper;

constexpr uid_t attacker = 65534;
constexpr int rounds = 100;
constexpr int protectedRounds = 25;  // each runs the outside unarchiver

class ArchiveFolderRace : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
        ::chmod(dir.path().c_str(), 0755);
        target = dir.mkdir("home/target");
        std::vector<testsupport::CraftedEntry> entries{{"autostart", "", testsupport::CraftedEntry::Kind::folder},
                                                       {"autostart/evil.desktop", "[Desktop Entry]\n"}};
        for (int i = 0; i < 20; ++i) entries.push_back({"autostart/f" + std::to_string(i), std::string(2000, 'x')});
        testsupport::write7z(dir / "pack.7z", entries);
    }

    // Puts the folder `name`, holding the archive, into `shared` in one rename, as `owner`'s with `mode`.
    void placeArchiveFolder(const std::string& shared, const std::string& name, uid_t owner, mode_t mode) {
        std::error_code ignored;
        fs::remove_all(dir / "stage", ignored);
        fs::create_directory(dir / "stage");
        fs::copy_file(dir / "pack.7z", dir / "stage/pack.7z");
        if (owner != 0) testsupport::chownTree(dir / "stage", owner);
        ::chmod((dir / "stage").c_str(), mode);
        ASSERT_EQ(::rename((dir / "stage").c_str(), (shared + "/" + name).c_str()), 0);
    }

    // Opens and unpacks `shared`/`name`/pack.7z beside itself while the attacker swaps `name`; the
    // rounds in which anything landed where it must not (`strict`: in the attacker's folders too).
    int race(const std::string& shared, const std::string& name, uid_t owner, mode_t mode, bool strict,
             const std::string& password = "", int count = rounds) {
        FolderSwapper swapper(attacker, shared, name, target);
        int escaped = 0, written = 0;
        for (const auto decoy : {FolderSwapper::Decoy::link, FolderSwapper::Decoy::ownFolder}) {
            for (int round = 0; round < count; ++round) {
                swapper.startRound(decoy);
                placeArchiveFolder(shared, name, owner, mode);
                std::string error, folder;
                if (const auto archive = platform::ArchiveReader::open(shared + "/" + name + "/pack.7z", error))
                    written += DecompressionService::extractBeside(*archive, password, {}, folder).succeeded();
                swapper.pause();
                const int landed = strict ? swapper.escapes() : swapper.landedInVictim();
                escaped += landed > 0;
                std::error_code ignored;
                for (const auto& item : fs::directory_iterator(target, ignored)) fs::remove_all(item.path(), ignored);
            }
            std::cout << "escaped in " << escaped << " rounds so far\n";
        }
        EXPECT_GT(swapper.exchanges(), 0);
        std::cout << written << " of " << 2 * count << " rounds extracted, " << swapper.exchanges() << " exchanges\n";
        return escaped;
    }

    testsupport::TempDir dir;
    std::string target;
};

TEST_F(ArchiveFolderRace, TheVictimsFolderInAGroupFolderSwappedForALinkTakesNothingElsewhere) {
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);  // writable by the group, without the sticky bit
    EXPECT_EQ(race(shared, "downloads", 0, 0755, true), 0);
}

TEST_F(ArchiveFolderRace, TheAttackersOwnFolderInAStickyFolderSwappedForALinkTakesNothingElsewhere) {
    const auto sticky = dir.mkdir("tmp");
    ::chmod(sticky.c_str(), 01777);
    EXPECT_EQ(race(sticky, "evil", attacker, 0777, false), 0);
}

// The outside unarchiver reads the archive through the descriptor held, never by its path.
TEST_F(ArchiveFolderRace, AProtectedArchiveInAGroupFolderSwappedForALinkTakesNothingElsewhere) {
    const auto tool = platform::ProgramPaths::pathFor("7z");
    if (!tool || !platform::ProgramPaths::pathFor("unar")) GTEST_SKIP() << "p7zip or unar is not installed";
    for (int i = 0; i < 10; ++i) dir.write("src/autostart/f" + std::to_string(i), "secret");
    dir.write("src/autostart/evil.desktop", "[Desktop Entry]\n");
    platform::ProcessOptions options;
    options.currentDirectory = dir / "src";
    fs::remove(dir / "pack.7z");
    ASSERT_TRUE(
        platform::Process::run(*tool, {"a", "-bd", "-phorse", "--", dir / "pack.7z", "autostart"}, options).succeeded());
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);
    EXPECT_EQ(race(shared, "downloads", 0, 0755, true, "horse", protectedRounds), 0);
}

}  // namespace
}  // namespace sweepora
