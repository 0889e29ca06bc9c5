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
        std::mt19937 random(7);
        for (int i = 0; i < 200000; ++i) noise += static_cast<char>(random());
        dir.write("Docs/a.txt", "hello\n");
        dir.write("Docs/sub/noise.bin", noise);
        fs::create_symlink("a.txt", dir / "Docs/latest");
    }
    ~RealArchiver() override { platform::ProgramPaths::restore(DecompressionService::archiverName); }

    void expectDocsIn(const std::string& folder) {
        EXPECT_EQ(read(folder + "/Docs/a.txt"), "hello\n");
        EXPECT_TRUE(read(folder + "/Docs/sub/noise.bin") == noise);  // bytes not printed: 200 kB of noise
        EXPECT_TRUE(fs::is_symlink(folder + "/Docs/latest"));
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
    EXPECT_EQ(fractions, (std::vector<double>{-1.0, -1.0}));
    EXPECT_FALSE(fs::exists(dir / "wrong"));

    fractions.clear();
    const auto result = DecompressionService::uncompressionRAR(password, dir / "Docs.rar", dir / "out", record);
    EXPECT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(fractions, std::vector<double>{1.0});
    expectDocsIn(dir / "out");
}

}  // namespace
}  // namespace sweepora
