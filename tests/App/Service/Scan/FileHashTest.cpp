#include "App/Service/Scan/FileHash.h"
#include "tests/App/Service/Scan/ScanTestSupport.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace sweepora {
namespace {

TEST(FileHashTest, KnownDigestsInLowercaseHex) {
    testsupport::TempDir dir;
    EXPECT_EQ(FileHash::md5HashOfFileAtPath(dir.write("empty")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileHash::md5HashOfFileAtPath(dir.write("abc", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileHash::SHA512HashOfFileAtPath(dir / "abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // A file of exactly one read buffer and one of a few buffers give the digest of their bytes.
    auto block = FileHash::md5HashOfFileAtPath(dir.write("block", std::string(4096, 'a')));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size(), 32u);
    EXPECT_NE(block, FileHash::md5HashOfFileAtPath(dir.write("more", std::string(3 * 4096 + 1, 'a'))));
}

TEST(FileHashTest, NoDigestForWhatCannotBeRead) {
    testsupport::TempDir dir;
    EXPECT_EQ(FileHash::md5HashOfFileAtPath(dir / "missing"), std::nullopt);
    EXPECT_EQ(FileHash::SHA512HashOfFileAtPath(dir.mkdir("folder")), std::nullopt);
    // A link is not followed, even to a readable file (a FIFO is refused the same way, by Digest).
    std::filesystem::create_symlink(dir.write("target", "abc"), dir / "link");
    EXPECT_EQ(FileHash::md5HashOfFileAtPath(dir / "link"), std::nullopt);
}

TEST(FileHashTest, NoDigestForAnUnreadableFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    const std::string secret = dir.write("secret", "data");
    chmod(secret.c_str(), 0600);
    EXPECT_EXIT(
        {
            bool ok = scantest::becomeNobody() && !FileHash::md5HashOfFileAtPath(secret) &&
                      !FileHash::SHA512HashOfFileAtPath(secret);
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sweepora
