// An archive in a folder another user may write unpacks into a new folder beside it, whose name
// that user keeps swapping for a link to the victim's folder, or for an empty folder of its own,
// from the moment it is made. Nothing may land in either.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Archive/ArchiveReader.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Platform/Archive/Support/FolderSwapper.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testsupport::FolderSwapper;

constexpr uid_t attacker = 65534;

TEST(ExtractBesideRace, NothingLandsOutsideTheNewFolderBesideTheArchive) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const auto shared = dir.mkdir("shared");
    ::chmod(shared.c_str(), 0777);  // writable by all, without the sticky bit
    const auto target = dir.mkdir("home/target");
    std::vector<testsupport::CraftedEntry> entries{{"docs", "", testsupport::CraftedEntry::Kind::folder},
                                                   {"evil.desktop", "[Desktop Entry]\n"}};
    for (int i = 0; i < 30; ++i) entries.push_back({"docs/f" + std::to_string(i) + ".txt", std::string(2000, 'x')});
    testsupport::write7z(shared + "/pack.7z", entries);
    std::string error;
    const auto archive = platform::ArchiveReader::open(shared + "/pack.7z", error);
    ASSERT_TRUE(archive) << error;

    FolderSwapper swapper(attacker, shared, "pack", target);
    int escaped = 0;
    for (const auto decoy : {FolderSwapper::Decoy::link, FolderSwapper::Decoy::ownFolder}) {
        for (int round = 0; round < 150; ++round) {
            swapper.startRound(decoy);
            std::string folder;
            DecompressionService::extractBeside(*archive, "", {}, folder);
            swapper.pause();
            escaped += swapper.escapes();
            std::error_code ignored;
            // Folders of earlier rounds ("pack 0", ...) go, so every round makes "pack" again.
            for (const auto& item : fs::directory_iterator(shared, ignored))
                if (item.path().filename() != "pack.7z") fs::remove_all(item.path(), ignored);
        }
    }
    EXPECT_EQ(escaped, 0);
    EXPECT_GT(swapper.exchanges(), 0);
}

}  // namespace
}  // namespace sweepora
