#include "Platform/Imaging/FilePreview.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Platform/Imaging/MinimalPdf.h"
#include "tests/Support/TempDir.h"

namespace {

namespace FilePreview = platform::FilePreview;
using Kind = FilePreview::Contents::Kind;

TEST(FilePreview, ReadsTheStartOfTextAndThePageOfADocumentAndNothingElse) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string path;
        Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8 text", dir.write("notes.txt", "first line\n日本語 second\n"), Kind::text, "first line\n日本語 second\n"},
        {"text without a text name", dir.write("README", "plain words"), Kind::text, "plain words"},
        {"a stray Latin-1 byte is replaced", dir.write("old.txt", "caf\xe9 au lait"), Kind::text, "caf\uFFFD au lait"},
        {"a NUL byte says binary",
         dir.write("program", std::string("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10)),
         Kind::none, ""},
        {"control characters say binary", dir.write("noise.txt", std::string(40, '\x01') + "abc"), Kind::none, ""},
        {"a broken document is not shown as text", dir.write("broken.pdf", "%PDF-1.4\nnot really"), Kind::none, ""},
        {"an empty file", dir.write("empty.txt"), Kind::text, ""},
        {"a folder", dir.mkdir("folder"), Kind::none, ""},
        {"a FIFO is not waited on", dir / "pipe", Kind::none, ""},
        {"a missing file", dir / "missing.txt", Kind::none, ""},
    };
    for (const auto& c : cases) {
        const auto contents = FilePreview::read(c.path, 100, 100);
        EXPECT_EQ(contents.kind, c.kind) << c.name;
        EXPECT_EQ(contents.text, c.text) << c.name;
        EXPECT_FALSE(contents.page) << c.name;
    }

    const auto document = FilePreview::read(dir.write("page.pdf", imagingtest::minimalPdf()), 100, 100);
    ASSERT_EQ(document.kind, Kind::document);
    ASSERT_TRUE(document.page);
    EXPECT_EQ(document.page->width, 100);
    EXPECT_EQ(document.page->height, 50) << "fitted, its shape kept";
    const auto colour = [&](int x, int y) {
        const auto* p = document.page->pixel(x, y);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(colour(25, 25), (std::array<int, 4>{255, 0, 0, 255})) << "the red half";
    EXPECT_EQ(colour(75, 25), (std::array<int, 4>{255, 255, 255, 255})) << "the white page";
}

// A 4 GiB file whose first bytes are text: only they are read, and the Japanese character that the
// limit cuts through is left out rather than shown broken.
TEST(FilePreview, AHugeFileIsReadOnlyAsFarAsTheLimit) {
    testsupport::TempDir dir;
    std::string head(FilePreview::textLimit - 1, 'a');
    head += "語and on";
    const std::string path = dir.write("huge.log", head);
    ASSERT_EQ(::truncate(path.c_str(), 4LL << 30), 0);
    const auto contents = FilePreview::read(path, 100, 100);
    ASSERT_EQ(contents.kind, Kind::text);
    EXPECT_EQ(contents.text, std::string(FilePreview::textLimit - 1, 'a'));
}

// What this process has read from files so far ("rchar" of its I/O account).
long long bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// A hollow 4 GiB file that calls itself a document: no page, and this process reads no more than
// the document limit of it (its renderer reads it, within the same limit).
TEST(FilePreview, AHugeHollowDocumentIsReadOnlyAsFarAsTheDocumentLimit) {
    testsupport::TempDir dir;
    const std::string path = dir.write("hollow.pdf", "%PDF-1.7\n");
    ASSERT_EQ(::truncate(path.c_str(), 4LL << 30), 0);
    const long long before = bytesReadSoFar();
    ASSERT_GE(before, 0);
    const auto contents = FilePreview::read(path, 100, 100);
    EXPECT_EQ(contents.kind, Kind::none);
    EXPECT_LE(bytesReadSoFar() - before, FilePreview::documentReadLimit + (1LL << 20));
}

// A document whose page a small stream draws, which inflates to `kibibytes` KiB of lines.
std::string inflatingPdf(int kibibytes) {
    std::string line = "0 0 m 200 100 l S\n", drawing;
    while (drawing.size() < (1u << 10)) drawing += line;
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    std::string packed;
    std::array<unsigned char, 1 << 16> out;
    for (int i = 0; i <= kibibytes; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(drawing.data());
        stream.avail_in = i < kibibytes ? static_cast<uInt>(drawing.size()) : 0;
        int status = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = out.size();
            status = deflate(&stream, i < kibibytes ? Z_NO_FLUSH : Z_FINISH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (i == kibibytes && status != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return imagingtest::pdfWithPage(packed, "FlateDecode");
}

// A half-megabyte document that inflates to 128 MiB of drawing, which takes its renderer gigabytes
// and most of a minute: the renderer's limits end it and the preview shows the icon, while a small
// compressed page still renders.
TEST(FilePreview, ADocumentThatInflatesPastTheRendererLimitsShowsNoPage) {
    testsupport::TempDir dir;
    const std::string bomb = dir.write("bomb.pdf", inflatingPdf(128 << 10));
    ASSERT_LT(std::filesystem::file_size(bomb), 1u << 20);
    const auto contents = FilePreview::read(bomb, 100, 100);
    EXPECT_EQ(contents.kind, Kind::none);
    EXPECT_FALSE(contents.page);
    // A few hundred lines, drawn well within the renderer's deadline at any load.
    const auto small = FilePreview::read(dir.write("small.pdf", inflatingPdf(16)), 100, 100);
    EXPECT_EQ(small.kind, Kind::document) << "a compressed page within the limits renders";
}

// The renderer opens the document again, after the preview looked at it: a FIFO swapped in
// meanwhile is refused at once, never waited on until the deadline.
TEST(FilePreview, TheRendererRefusesAFifoAtOnce) {
    testsupport::TempDir dir;
    const std::string fifo = dir / "swapped.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    platform::ProcessOptions bounded;
    bounded.timeout = std::chrono::seconds(30);
    for (const char* what : {"document", "picture"}) {
        const auto ran = platform::Process::runProgram(FilePreview::rendererName, {what, "100", "100", fifo}, bounded);
        EXPECT_FALSE(ran.timedOut) << what;
        EXPECT_EQ(ran.exitStatus, 1) << what;
    }
}

// Words around the odd bytes, so that they stay few enough to be text.
TEST(FilePreview, ACharacterCutAtTheEndIsDroppedOnlyWhenTheFileGoesOn) {
    const std::string words = "a few plain words first, and a few more, ";
    const std::string cut = words + "\xe6\x97";  // the first two bytes of 日
    EXPECT_EQ(FilePreview::decodeText(cut, true), words);
    EXPECT_EQ(FilePreview::decodeText(cut, false), words + "\uFFFD\uFFFD");
    EXPECT_EQ(FilePreview::decodeText(words + "\xed\xa0\x80", false), words + "\uFFFD\uFFFD\uFFFD")
        << "a surrogate is no character";
    EXPECT_EQ(FilePreview::decodeText(words + "\xc0\xaf", false), words + "\uFFFD\uFFFD") << "nor an overlong one";
}

}  // namespace
