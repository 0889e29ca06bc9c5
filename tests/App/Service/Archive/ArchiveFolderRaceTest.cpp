// Another user swaps the folder that holds the archive (or the folder above the one named to
// extract into) for a link to a folder of the victim's (or for a folder of its own), over and over,
// while the archive is opened and unpacked: in a group folder without the sticky bit, where the
// victim's folder may be renamed by any member, and in the attacker's own folder in a sticky /tmp.
// Whatever the timing, nothing may land in the victim's folder, nor (in the group folder, beside
// the archive) in the attacker's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Archive/ExtractionFolder.h"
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

    // Whether `shared`/`name` and the archive in it were unpacked, as the person asked.
    using Extraction = std::function<bool(const std::string& folder)>;
    static Extraction beside(const std::string& password) {
        return [password](const std::string& folder) {
            std::string error, made;
            const auto archive = platform::ArchiveReader::open(folder + "/pack.7z", error);
            return archive && DecompressionService::extractBeside(*archive, password, {}, made).succeeded();
        };
    }

    // Unpacks while the attacker swaps `name`, in `shared` as `placeArchiveFolder` puts it; the
    // rounds in which anything landed where it must not (`strict`: in the attacker's folders too).
    int race(const std::string& shared, const std::string& name, uid_t owner, mode_t mode, bool strict,
             const Extraction& extract = beside(""), int count = rounds) {
        FolderSwapper swapper(attacker, shared, name, target);
        int escaped = 0, written = 0;
        for (const auto decoy : {FolderSwapper::Decoy::link, FolderSwapper::Decoy::ownFolder}) {
            for (int round = 0; round < count; ++round) {
                swapper.startRound(decoy);
                placeArchiveFolder(shared, name, owner, mode);
                written += extract(shared + "/" + name);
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
    EXPECT_EQ(race(shared, "downloads", 0, 0755, true, beside("horse"), protectedRounds), 0);
}

// The folder named to extract into is made in its folder as reached from "/" when the extraction
// starts: a link put there once by another user is refused, and one exchanged back and forth takes
// nothing to the victim's folder.
TEST_F(ArchiveFolderRace, TheFolderAboveTheOneNamedToExtractIntoSwappedOnceForALinkIsRefused) {
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);
    ASSERT_EQ(::symlink(target.c_str(), (shared + "/config").c_str()), 0);
    ASSERT_EQ(::lchown((shared + "/config").c_str(), attacker, attacker), 0);
    const auto result = DecompressionService::uncompressionRAR("", dir / "pack.7z", shared + "/config/autostart", {});
    EXPECT_EQ(result.error, platform::ExtractionFolder::untrustedLink);
    EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(ArchiveFolderRace, TheFolderAboveTheOneNamedToExtractIntoExchangedWithALinkTakesNothingThere) {
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);
    const auto into = [this](const std::string& folder) {
        return DecompressionService::uncompressionRAR("", dir / "pack.7z", folder + "/out", {}).succeeded();
    };
    // The attacker's own folder at the name may take the folder made (its owner's alone): that is
    // what the name the person gave leads to; only the victim's folder is out of bounds.
    EXPECT_EQ(race(shared, "downloads", 0, 0755, false, into), 0);
}

}  // namespace
}  // namespace sweepora
