// Links that climb out one step at a time: "q" leads to its own folder, "r1" to "q/..", "r2" to
// "r1/.." and so on; each target reads as inside by its text, but followed on disk they lead to the
// user's home and to "/". None may be written where it leads out, in process or through the
// unarchiver, and a hard link may not reach through them to the user's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Tools/CreateRAR/Writer/ArchiveWriter.h"
#include "Tools/CreateRAR/Writer/RarBlocks.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;
using testsupport::CraftedEntry;

// The chain, from a folder four levels below "/" (the temporary folder's test folder's "home/out").
const std::vector<std::pair<std::string, std::string>> climbingLinks{
    {"q", "."},           {"r1", "q/.."},   {"r2", "r1/.."}, {"r3", "r2/.."},
    {"r4", "r3/.."},      {"mybash", "r1/.bashrc"}, {"shadow", "r4/etc/shadow"}, {"alias", "q"},
};

class LinkChain : public testing::Test {
protected:
    void SetUp() override {
        home = dir.mkdir("home");
        bashrc = dir.write("home/.bashrc", "the user's own");
    }

    std::unique_ptr<ArchiveReader> open(const std::string& path) {
        std::string error;
        auto archive = ArchiveReader::open(path, error);
        EXPECT_TRUE(archive) << error;
        return archive;
    }

    // The links below `folder` that, followed, lead outside it.
    static std::vector<std::string> leadingOut(const std::string& folder) {
        std::vector<std::string> out;
        const auto inside = fs::canonical(folder).string() + "/";
        for (const auto& item : fs::recursive_directory_iterator(folder))
            if (item.is_symlink() && (fs::weakly_canonical(item.path()).string() + "/").rfind(inside, 0) != 0)
                out.push_back(item.path().filename().string());
        return out;
    }

    testsupport::TempDir dir;
    std::string home, bashrc;
};

TEST_F(LinkChain, LinksThatClimbThroughALinkToTheirFolderAreRefused) {
    ASSERT_EQ(std::count(dir.path().begin(), dir.path().end(), '/'), 2) << "the chain assumes /tmp/<test folder>";
    std::vector<CraftedEntry> entries{{"kept.txt", "inside"}};
    for (const auto& [name, target] : climbingLinks) entries.push_back({name, target, CraftedEntry::Kind::symlink});
    testsupport::write7z(dir / "climb.7z", entries);
    const auto archive = open(dir / "climb.7z");
    ASSERT_TRUE(archive);
    const auto result = archive->extract(home + "/out", "");
    EXPECT_FALSE(result.succeeded());
    EXPECT_THAT(leadingOut(home + "/out"), IsEmpty());
    EXPECT_EQ(fs::read_symlink(home + "/out/q"), ".");
    // A link to a link is judged where that one lies.
    EXPECT_EQ(fs::read_symlink(home + "/out/alias"), "q");
}

TEST_F(LinkChain, TheUnarchiversLinksAreJudgedTheSameWay) {
    if (!ProgramPaths::pathFor("unar")) GTEST_SKIP() << "unar is not installed";
    const auto source = dir.mkdir("src/climb");
    dir.write("src/climb/kept.txt", "inside");
    for (const auto& [name, target] : climbingLinks) fs::create_symlink(target, source + "/" + name);
    sweepora::rar::ArchiveOptions options;
    options.password = "horse";
    sweepora::rar::writeArchive(dir / "climb.rar", sweepora::rar::listSources({source}), options);
    const auto archive = open(dir / "climb.rar");
    ASSERT_TRUE(archive);
    ASSERT_TRUE(archive->isPasswordProtected());
    const auto result = archive->extract(home + "/out", "horse");
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(std::ifstream(home + "/out/climb/kept.txt").good(), true) << result.error;
    EXPECT_THAT(leadingOut(home + "/out"), IsEmpty());
}

// A RAR 5.0 hard link is a redirection record of type 4 naming its original by its path inside.
std::string hardLinkHeader(const std::string& name, const std::string& original) {
    sweepora::rar::FileHeader header;
    header.name = name;
    header.kind = sweepora::rar::EntryKind::SymbolicLink;
    header.mode = S_IFREG | 0644;
    header.linkTarget = original;
    auto bytes = sweepora::rar::fileHeader(header);
    const std::string record = std::string("\x05\x01\x00", 3) + static_cast<char>(original.size()) + original;
    const auto at = bytes.find(record);
    if (at == std::string::npos) return {};
    bytes[at + 1] = '\x04';
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 4), static_cast<uInt>(bytes.size() - 4));
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return bytes;
}

TEST_F(LinkChain, AHardLinkNeverReachesThroughALinkToTheUsersFile) {
    std::string bytes(sweepora::rar::signature);
    bytes += sweepora::rar::mainHeader();
    sweepora::rar::FileHeader file;
    file.name = "a.txt";
    file.mode = S_IFREG | 0644;
    file.unpackedSize = file.packedSize = 5;
    bytes += sweepora::rar::fileHeader(file) + "alpha" + hardLinkHeader("b.txt", "a.txt");
    for (const auto& [name, target] : {std::pair<std::string, std::string>{"q", "."}, {"r1", "q/.."}}) {
        sweepora::rar::FileHeader link;
        link.name = name;
        link.kind = sweepora::rar::EntryKind::SymbolicLink;
        link.mode = S_IFLNK | 0777;
        link.linkTarget = target;
        bytes += sweepora::rar::fileHeader(link);
    }
    const auto hard = hardLinkHeader("hlbash", "r1/.bashrc");
    ASSERT_FALSE(hard.empty());
    bytes += hard + sweepora::rar::endHeader();
    std::ofstream(dir / "hard.rar", std::ios::binary) << bytes;
    const auto archive = open(dir / "hard.rar");
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entries().size(), 5u);
    ASSERT_EQ(archive->entries()[4].type, ArchiveEntryInfo::Type::hardlink);
    const auto result = archive->extract(home + "/out", "");
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(fs::hard_link_count(bashrc), 1u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/out/hlbash")));
    // One to a file of the archive is made.
    EXPECT_EQ(fs::hard_link_count(home + "/out/b.txt"), 2u);
    std::vector<std::string> refused;
    for (const auto& refusal : result.refused) refused.push_back(refusal.pathname);
    EXPECT_THAT(refused, testing::UnorderedElementsAre("r1", "hlbash"));
}

}  // namespace
}  // namespace platform
