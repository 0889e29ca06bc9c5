/*
 * Checks how raw text, MIME types and real files are turned into a kind, how the size limit in KiB
 * becomes bytes, and which path fragments the back list holds. The tables pair an input with its
 * expected result and print the input when a case fails. The size limit is static state shared by
 * the whole process, so the test that changes it also puts it back.
 */
#include "App/Service/Finders/DuplicateService.h"

#include <gtest/gtest.h>

#include <limits>

#include "Platform/Imaging/ImageWriter.h"
#include "tests/Support/TempDir.h"

using sweepora::DuplicateService;
using Kind = DuplicateService::Kind;

TEST(DuplicateService, KindsRoundTripThroughTheirExactRawValues) {
    for (Kind kind : {Kind::media, Kind::image, Kind::documents, Kind::other, Kind::file, Kind::folder})
        EXPECT_EQ(DuplicateService::kind(DuplicateService::rawValue(kind)), kind);
    // The raw value of the image kind is spelt this way, so the correctly spelt "Picture" below
    // must find nothing.
    EXPECT_EQ(DuplicateService::kind("Picutre"), Kind::image);
    for (const char* text : {"Picture", "medias", "", "Folder "}) EXPECT_FALSE(DuplicateService::kind(text)) << text;
}

TEST(DuplicateService, ByteLimitSaturatesInsteadOfOverflowing) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(DuplicateService::limitSize.load(), 512);
    EXPECT_EQ(DuplicateService::limitBytes(), 524288);

    // most / 1024 is 9007199254740991, whose product still fits; one more KiB would give 2^63, one
    // past the maximum, so it saturates. On the negative side least / 1024 is exactly -2^53 and
    // its product is exactly the minimum, so only the step below it saturates.
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0}, {-3, -3072}, {most / 1024, most / 1024 * 1024}, {most / 1024 + 1, most}, {most, most},
        {least / 1024, least}, {least / 1024 - 1, least}, {least, least},
    };
    for (const auto& [kib, bytes] : cases) {
        DuplicateService::limitSize = kib;
        EXPECT_EQ(DuplicateService::limitBytes(), bytes) << kib;
    }
    DuplicateService::limitSize = 512;
}

TEST(DuplicateService, BackListHoldsTheSixFragmentsInOrder) {
    const std::vector<std::string_view> expected{"Applications", ".app", ".framework", ".dSYM", ".pptheme", ".xcassets"};
    EXPECT_EQ(std::vector<std::string_view>(DuplicateService::Back_List.begin(), DuplicateService::Back_List.end()),
              expected);
}

TEST(DuplicateService, KindFollowsTheMimeType) {
    // The text types show that the prefix alone does not decide: text/plain is a document,
    // text/x-c++src is not.
    const std::pair<const char*, Kind> cases[] = {
        {"inode/directory", Kind::folder},
        {"audio/mpeg", Kind::media},
        {"video/mp4", Kind::media},
        {"image/jpeg", Kind::image},
        {"image/svg+xml", Kind::image},
        {"application/pdf", Kind::documents},
        {"text/plain", Kind::documents},
        {"application/msword", Kind::documents},
        {"application/vnd.ms-excel", Kind::documents},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", Kind::documents},
        {"application/vnd.oasis.opendocument.text", Kind::documents},
        {"application/zip", Kind::other},
        {"text/x-c++src", Kind::other},
        {"inode/symlink", Kind::other},
        {"", Kind::other},
    };
    for (const auto& [type, kind] : cases) EXPECT_EQ(DuplicateService::kindOfMimeType(type), kind) << type;
}

TEST(DuplicateService, KindOfAFileIsReadFromItsContentAndName) {
    testsupport::TempDir dir;
    const auto picture = dir / "scan";  // no extension: known by its content alone
    ASSERT_TRUE(platform::ImageWriter::write(picture, platform::RGBAImage(3, 3), platform::ImageWriter::Format::png));

    EXPECT_EQ(DuplicateService::kindOfFile(picture), Kind::image);
    EXPECT_EQ(DuplicateService::kindOfFile(dir.mkdir("Holiday")), Kind::folder);
    EXPECT_EQ(DuplicateService::kindOfFile(dir.write("report.pdf", "%PDF-1.5\n")), Kind::documents);
    EXPECT_EQ(DuplicateService::kindOfFile(dir.write("track.mp3")), Kind::media);
    // Never created, so the .mp3 name that made track.mp3 media is not enough here.
    EXPECT_EQ(DuplicateService::kindOfFile(dir / "gone.mp3"), Kind::other);
}
