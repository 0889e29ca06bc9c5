#include "Platform/Imaging/FileType.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Imaging/ImageWriter.h"
#include "tests/Support/TempDir.h"

using platform::FileType;

namespace {

std::string pngBytes(const testsupport::TempDir& dir) {
    const auto path = dir / "source.png";
    platform::ImageWriter::write(path, platform::RGBAImage(2, 2), platform::ImageWriter::Format::png);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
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
