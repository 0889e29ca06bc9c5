#include "Platform/Imaging/FileType.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "Platform/Imaging/ImageWriter.h"
#include "Platform/Imaging/MimeCache.h"
#include "tests/Support/TempDir.h"

using platform::FileType;

namespace {

std::string pngBytes(const testsupport::TempDir& dir) {
    const auto path = dir / "source.png";
    platform::ImageWriter::write(path, platform::RGBAImage(2, 2), platform::ImageWriter::Format::png);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Heads for each content rule of a compiled MIME cache: its first matchlet's bytes at the place it
// looks first, then those of its first child, and so down, where they do not overlap; once as
// written and once with each word of a multi-byte value in the other byte order.
std::vector<std::string> headsOfEveryRule(const std::string& cache) {
    const auto word = [&cache](std::size_t at) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(cache[at + i])); };
        return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    };
    std::vector<std::string> heads;
    const std::uint32_t magic = word(24), rules = word(magic), first = word(magic + 8);
    for (std::uint32_t r = 0; r < rules; ++r) {
        const std::uint32_t count = word(first + 16 * r + 8), matchlets = word(first + 16 * r + 12);
        for (std::uint32_t k = 0; k < count; ++k)
            for (const bool swapped : {false, true}) {
                std::string head;
                for (std::uint32_t at = matchlets + 32 * k, depth = 0; depth < 8; ++depth) {
                    const std::uint32_t start = word(at), wordSize = word(at + 8), size = word(at + 12);
                    if (start < head.size() || start + size > 20000) break;
                    std::string value = cache.substr(word(at + 16), size);
                    if (swapped && wordSize > 1 && size % wordSize == 0)
                        for (std::size_t w = 0; w < size; w += wordSize)
                            std::reverse(value.begin() + static_cast<std::ptrdiff_t>(w),
                                         value.begin() + static_cast<std::ptrdiff_t>(w + wordSize));
                    head.resize(start, '\0');
                    head += value;
                    if (word(at + 24) == 0) break;
                    at = word(at + 28);
                }
                heads.push_back(head);
            }
    }
    return heads;
}

}  // namespace

TEST(FileType, NamesTypesFromContentAndName) {
    testsupport::TempDir dir;
    const std::string png = pngBytes(dir);
    std::filesystem::create_symlink(dir / "source.png", dir / "link.png");

    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.write("photo.png", png), "image/png"},
        {dir.write("no-extension", png), "image/png"},
        {dir.write("paper", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"), "application/pdf"},
        {dir.write("notes.txt", "plain words\n"), "text/plain"},
        {dir.write("song.mp3"), "audio/mpeg"},
        {dir.mkdir("album"), "inode/directory"},
        {dir / "link.png", "inode/symlink"},
        {dir / "missing.png", ""},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(FileType::mimeType(path), type) << path;
}

TEST(FileType, FallsBackToTheNameForAFileItCannotRead) {
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto path = dir.write("clip.mp4", pngBytes(dir));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);

    // Root reads anything, so the check runs in a child that gave up its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(FileType::mimeType(path) == "video/mp4" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Most unknown binary files are settled without the MIME database: the answer must be the one it
// gives, for contents and names of every sort, the random ones included.
TEST(FileType, AgreesWithTheMimeDatabase) {
    testsupport::TempDir dir;
    std::mt19937 random(11);
    const auto noise = [&random](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        return bytes;
    };
    const std::vector<std::string> heads = {
        "", "\x89PNG\r\n\x1a\n", "\x1f\x8b", "%PDF-1.4", "\x7f" "ELF", "MZ", "ID3", "PK\x03\x04", "\xFE\xFF",
        "\xFF\xFE", "\xff\xd8\xff", "RIFF\0\0\0\0WAVE", "#!/bin/sh\n", "<?xml version=\"1.0\"?>"};
    const std::vector<std::string> names = {"blob", "blob.dat", "x.png", "NOTES.TXT", "README.bin", "Makefile",
                                            "a.tar.gz", "page.3", "caf\xC3\xA9.bin"};
    std::vector<std::string> contents = {"\x01", std::string(200, 'a') + '\x01', "words only\n"};
    for (const auto& head : heads)
        for (const std::size_t size : {std::size_t{1}, std::size_t{300}, std::size_t{20000}}) contents.push_back(head + noise(size));
    int file = 0;
    for (const auto& name : names)
        for (const auto& content : contents) {
            const auto path = dir.write(std::to_string(file++) + "/" + name, content);
            const auto expected = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
            EXPECT_EQ(FileType::mimeType(path), expected) << path;
        }
}

// Every content rule, met by a file of its own bytes, settles the file as the MIME database does: a
// rule the quick check passes over would make a known file unknown.
TEST(FileType, EveryContentRuleOfTheCacheIsMetAsTheDatabaseMeetsIt) {
    std::ifstream in("/usr/share/mime/mime.cache", std::ios::binary);
    const std::string cache{std::istreambuf_iterator<char>(in), {}};
    if (cache.empty()) GTEST_SKIP() << "no system MIME cache";
    testsupport::TempDir dir;
    int file = 0;
    for (const std::string& head : headsOfEveryRule(cache)) {
        const auto path = dir.write(std::to_string(file++), head + std::string(64, '\x01'));
        const auto expected = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
        EXPECT_EQ(FileType::mimeType(path), expected) << path;
    }
    EXPECT_GT(file, 1000);
}

// A cache that cannot be read whole answers "maybe" to everything, so it never settles a type.
TEST(FileType, AnUnreadableMimeCacheSettlesNothing) {
    testsupport::TempDir dir;
    std::ifstream in("/usr/share/mime/mime.cache", std::ios::binary);
    const std::string cache{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::string> broken = {dir / "missing", dir.write("empty"), dir.write("header", cache.substr(0, 40)),
                                             dir.write("cut", cache.substr(0, cache.size() / 2))};
    for (const auto& file : broken) {
        const platform::imaging::MimeCache mime({file});
        EXPECT_FALSE(mime.usable()) << file;
        EXPECT_TRUE(mime.nameMayMatch("blob")) << file;
        EXPECT_TRUE(mime.contentMayMatch(std::string(64, '\x01'))) << file;
        EXPECT_FALSE(mime.decidingTail("photo.png")) << file;
    }
    if (cache.empty()) GTEST_SKIP() << "no system MIME cache";
    const platform::imaging::MimeCache mime({dir.write("whole", cache)});
    ASSERT_TRUE(mime.usable());
    for (const char* name : {"photo.PNG", "readme", "x.so.1", "Makefile"}) EXPECT_TRUE(mime.nameMayMatch(name)) << name;
    EXPECT_FALSE(mime.nameMayMatch("blob"));
    EXPECT_TRUE(mime.contentMayMatch("\x89PNG\r\n\x1a\n"));

    // The end of a name that its type by name depends on: up to the longest suffix rule's dots, and
    // none where a whole-name, wildcard or undotted rule may decide, or the suffix is the whole name.
    const std::vector<std::pair<std::string, std::optional<std::string>>> tails = {
        {"photo.PNG", ".PNG"}, {"a.tar.gz", ".tar.gz"}, {"x.y.tar.gz", ".tar.gz"}, {"blob", ""},
        {"caf\xC3\xA9.pdf", ".pdf"}, {"Makefile", std::nullopt}, {"README.md", std::nullopt},
        {"notes.txt~", std::nullopt}, {".pdf", ""}, {".hidden.tar.gz", ".tar.gz"}, {".tar.gz", ".gz"}, {"\xFF.pdf", ".pdf"},
        {"\xE2\x84\xAA.pdf", std::nullopt}};
    for (const auto& [name, tail] : tails) {
        const auto found = mime.decidingTail(name);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, tail) << name;
    }
}
