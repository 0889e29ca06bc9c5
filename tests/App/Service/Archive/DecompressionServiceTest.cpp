/*
 * Drives DecompressionService through packing, UTF-8 repair and extraction. The packing tests put
 * a FakeArchiver script in place of the RAR writer, call createRAR, then read back the arguments
 * and standard input the script recorded. The extraction tests write small archives with write7z
 * and follow the progress callback along with the result. Temporary folders hold the files, so the
 * archiver must be built after its folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Service/Archive/DecompressionService.h"
#include "tests/App/Service/Archive/Support/FakeArchiver.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(DecompressionServicePacking, ArgumentsInOrderAndThePasswordOnlyOnStandardInput) {
    testsupport::TempDir dir;
    testsupport::FakeArchiver archiver(dir.path());
    // Spaces, quotes and a trailing word shaped like an option would show up in the recorded
    // arguments if the password ever reached the command line.
    const std::string password = "two words \"quoted\" -x";
    const auto [ok, text] = DecompressionService::createRAR(password, {"/a/Docs", "/a/b c"}, "/a/Docs.rar");
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "Creating archive\nDone\n");
    // With a password, a bare -p is passed and the password goes to standard input with a newline.
    // With an empty one, as below, there is neither -p nor any input.
    EXPECT_EQ(archiver.arguments(), "a\n-u\n-ep1\n-m0\n-p\n/a/Docs.rar\n/a/Docs\n/a/b c\n");
    EXPECT_EQ(archiver.standardInput(), password + "\n");

    const auto [plain, _] = DecompressionService::createRAR("", {}, "/a/empty.rar");
    EXPECT_TRUE(plain);
    EXPECT_EQ(archiver.arguments(), "a\n-u\n-ep1\n-m0\n/a/empty.rar\n");
    EXPECT_EQ(archiver.standardInput(), "");
}

TEST(DecompressionServicePacking, SuccessNeedsTheExitStatusAndDone) {
    struct Case {
        std::string output;
        int status;
        bool ok;
    };
    // The outputs are printf formats: "Done\\n" reaches the script as a backslash and n, which
    // printf turns into a newline. "Done" without that newline counts as failure even with status
    // 0.
    for (const auto& [output, status, ok] : std::vector<Case>{{"Done\\n", 0, true},
                                                              {"adding\\nDone\\nclosing\\n", 0, true},
                                                              {"Done", 0, false},
                                                              {"Done\\n", 1, false},
                                                              {"nothing\\n", 0, false},
                                                              {"caf\\351 \\377\\nDone\\n", 0, true}}) {
        testsupport::TempDir dir;
        testsupport::FakeArchiver archiver(dir.path(), output, status);
        EXPECT_EQ(DecompressionService::createRAR("", {"/x"}, "/x.rar").first, ok) << output << " " << status;
    }
    testsupport::TempDir dir;
    testsupport::FakeArchiver archiver(dir.path(), "caf\\351 \\377\\nDone\\n");
    // Octal 351 and 377 become lone bytes that are not valid UTF-8, so each turns into one U+FFFD.
    EXPECT_EQ(DecompressionService::createRAR("", {"/x"}, "/x.rar").second, "caf\uFFFD \uFFFD\nDone\n");
}

TEST(DecompressionServicePacking, AnArchiverThatCannotRunIsAFailureNotACrash) {
    testsupport::TempDir dir;
    testsupport::FakeArchiver archiver(dir.path());
    // The path registered by the constructor now names no file, so the start itself fails.
    fs::remove(dir / "CreateRAR");
    EXPECT_EQ(DecompressionService::createRAR("", {"/x"}, "/x.rar"), std::make_pair(false, std::string("Fail")));
}

TEST(DecompressionServiceUTF8, KeepsValidTextAndReplacesEachBrokenByte) {
    EXPECT_EQ(DecompressionService::tolerantUTF8("plain ñ 日本 😀"), "plain ñ 日本 😀");
    EXPECT_EQ(DecompressionService::tolerantUTF8("\xC3"), "\uFFFD");
    // E6 97 opens a three-byte sequence that z cuts short, so two bytes give two replacements and
    // z survives.
    EXPECT_EQ(DecompressionService::tolerantUTF8("a\xE6\x97z"), "a\uFFFD\uFFFDz");
    EXPECT_EQ(DecompressionService::tolerantUTF8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(DecompressionService::tolerantUTF8("\xC0\xAF"), "\uFFFD\uFFFD");            // overlong "/"
}

TEST(DecompressionServiceExtraction, ProgressEndsWithOneOrReportsMinusOneOnce) {
    testsupport::TempDir dir;
    testsupport::write7z(dir / "ok.rar", {{"a.txt", "alpha"}});
    std::vector<double> fractions;
    const auto record = [&](const platform::ArchiveEntryInfo&, double f) { fractions.push_back(f); };
    EXPECT_TRUE(DecompressionService::uncompressionRAR("", dir / "ok.rar", dir / "ok", record).succeeded());
    EXPECT_EQ(fractions.back(), 1.0);

    fractions.clear();
    const auto missing = DecompressionService::uncompressionRAR("", dir / "missing.rar", dir / "missing", record);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_THAT(fractions, ElementsAre(-1.0));
    EXPECT_FALSE(DecompressionService::RaRIsPasswordProtected(dir / "missing.rar"));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    fractions.clear();
    // The entry's path climbs out of the destination: it is listed as refused, and progress
    // reports -1 rather than 1.
    testsupport::write7z(dir / "hostile.rar", {{"../out.txt", "x"}});
    const auto hostile = DecompressionService::uncompressionRAR("", dir / "hostile.rar", dir / "hostile", record);
    ASSERT_EQ(hostile.refused.size(), 1u);
    EXPECT_EQ(hostile.refused[0].pathname, "../out.txt");
    EXPECT_THAT(fractions, ElementsAre(-1.0));
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

}  // namespace
}  // namespace sweepora
