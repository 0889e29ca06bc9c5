/*
 * Packs a small folder tree with the bundle's real RAR writer and reads it back through
 * DecompressionService. The fixture points the archiver name at the bundled program, fills Docs
 * with a text file, a noise file and a symbolic link, and restores the name when it is destroyed.
 * The tests then cover the round trip without a password, the one with a password, a damaged entry
 * and a failed pack. Those that read protected archives are skipped where unar is not found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the bundle's own RAR writer packs, the service reads back byte for byte.
class RealArchiver : public testing::Test {
protected:
    RealArchiver() {
        platform::ProgramPaths::replace(DecompressionService::archiverName,
                                        testsupport::bundleDir() + "/Contents/Resources/CreateRAR");
        // The fixed seed gives the same 200000 bytes on every run, and std::mt19937 yields the
        // same sequence on every standard library.
        std::mt19937 random(7);
        for (int i = 0; i < 200000; ++i) noise += static_cast<char>(random());
        dir.write("Docs/a.txt", "hello\n");
        dir.write("Docs/sub/noise.bin", noise);
        // The link target is relative, so it still resolves inside Docs wherever the folder is
        // unpacked.
        fs::create_symlink("a.txt", dir / "Docs/latest");
    }
    ~RealArchiver() override { platform::ProgramPaths::restore(DecompressionService::archiverName); }

    void expectDocsIn(const std::string& folder) {
        EXPECT_EQ(read(folder + "/Docs/a.txt"), "hello\n");
        EXPECT_TRUE(read(folder + "/Docs/sub/noise.bin") == noise);  // bytes not printed: 200 kB of noise
        EXPECT_TRUE(fs::is_symlink(folder + "/Docs/latest"));
        // The error_code overload makes a path that is no link a failed expectation instead of an
        // exception that ends the test.
        std::error_code error;
        EXPECT_EQ(fs::read_symlink(folder + "/Docs/latest", error), "a.txt");
    }

    testsupport::TempDir dir;
    std::string noise;
};

TEST_F(RealArchiver, AnArchiveWithoutPasswordReadsBackInProcess) {
    const auto [packed, output] = DecompressionService::createRAR("", {dir / "Docs"}, dir / "Docs.rar");
    ASSERT_TRUE(packed) << output;
    EXPECT_FALSE(DecompressionService::RaRIsPasswordProtected(dir / "Docs.rar"));
    const auto result = DecompressionService::uncompressionRAR("", dir / "Docs.rar", dir / "out", {});
    EXPECT_TRUE(result.succeeded()) << result.error;
    expectDocsIn(dir / "out");
}

TEST_F(RealArchiver, AProtectedArchiveNeedsItsPasswordAndThenReadsBackWhole) {
    if (!platform::ProgramPaths::pathFor("unar")) GTEST_SKIP() << "unar is not installed";
    const std::string password = "correct \"horse\" battery";
    ASSERT_TRUE(DecompressionService::createRAR(password, {dir / "Docs"}, dir / "Docs.rar").first);
    EXPECT_TRUE(DecompressionService::RaRIsPasswordProtected(dir / "Docs.rar"));

    std::vector<double> fractions;
    const auto record = [&](const platform::ArchiveEntryInfo&, double f) { fractions.push_back(f); };
    EXPECT_FALSE(DecompressionService::uncompressionRAR("", dir / "Docs.rar", dir / "none", record).succeeded());
    EXPECT_FALSE(DecompressionService::uncompressionRAR("wrong", dir / "Docs.rar", dir / "wrong", record).succeeded());
    // Two failed calls, one without a password and one with a wrong one, add a single -1 each and
    // no other fraction.
    EXPECT_EQ(fractions, (std::vector<double>{-1.0, -1.0}));
    EXPECT_FALSE(fs::exists(dir / "wrong"));

    fractions.clear();
    const auto result = DecompressionService::uncompressionRAR(password, dir / "Docs.rar", dir / "out", record);
    EXPECT_TRUE(result.succeeded()) << result.error;
    // The whole list is compared, so a protected archive reports one final 1.0 and no steps before
    // it.
    EXPECT_EQ(fractions, std::vector<double>{1.0});
    expectDocsIn(dir / "out");
}

// The right password and one entry the unarchiver refuses: the entry is named with its reason, the
// others are written, and nothing speaks of a wrong password.
TEST_F(RealArchiver, AProtectedArchiveWithOneDamagedEntryNamesItRatherThanThePassword) {
    if (!platform::ProgramPaths::pathFor("unar")) GTEST_SKIP() << "unar is not installed";
    ASSERT_TRUE(DecompressionService::createRAR("pw", {dir / "Docs"}, dir / "Docs.rar").first);
    // The last entry, Docs/sub/noise.bin, ends just before the 8-byte end header.
    std::string bytes = read(dir / "Docs.rar");
    // Stepping back 8 bytes for the end header and 1000 more lands inside the noise entry's 200000
    // bytes of data. XOR with a nonzero mask is sure to change the byte, and the file keeps its
    // length.
    bytes[bytes.size() - 8 - 1000] ^= 0x5A;
    std::ofstream(dir / "Docs.rar", std::ios::binary | std::ios::trunc) << bytes;

    const auto result = DecompressionService::uncompressionRAR("pw", dir / "Docs.rar", dir / "out", {});
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0].pathname, "Docs/sub/noise.bin");
    EXPECT_THAT(result.refused[0].reason, testing::HasSubstr("the unarchiver failed on it: "));
    EXPECT_EQ(read(dir / "out/Docs/a.txt"), "hello\n");
    EXPECT_FALSE(fs::exists(dir / "out/Docs/sub/noise.bin"));
}

// A pack that fails says what the writer said on standard error: its reason.
TEST_F(RealArchiver, AFailedPackCarriesTheWritersReason) {
    const auto [packed, text] = DecompressionService::createRAR("", {dir / "missing"}, dir / "missing.rar");
    EXPECT_FALSE(packed);
    // The slash binds tighter than the plus, so the full path of the source is built first and
    // then joined to the message.
    EXPECT_THAT(text, testing::HasSubstr("cannot read " + dir / "missing" + ": "));
}

}  // namespace
}  // namespace sweepora
