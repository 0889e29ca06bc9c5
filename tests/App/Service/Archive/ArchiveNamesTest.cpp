#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "App/Service/Archive/ArchiveKind.h"
#include "App/Service/Archive/ArchiveNames.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveKind, OneTestOfTheExtension) {
    const std::vector<std::pair<std::string, ArchiveKind>> cases{
        {"/x/a.rar", ArchiveKind::rar},
        {"/x/a.RAR", ArchiveKind::rar},
        {"/x/a.rar5", ArchiveKind::rar},
        {"/x/a.7z", ArchiveKind::sevenZip},
        {"/x/Archive.7Z", ArchiveKind::sevenZip},
        {"/x/data.7zip", ArchiveKind::sevenZip},
        {"/x/a.7zrar", ArchiveKind::sevenZip},
        {"/x/notes.rar.txt", ArchiveKind::none},
        {"/x/Music.library", ArchiveKind::none},
        {"/x/Photos.photoslibrary", ArchiveKind::none},
        {"/x/a.xrar", ArchiveKind::none},
        {"/x/rar", ArchiveKind::none},
        {"/x/.rar", ArchiveKind::none},
        {"/x.rar/folder", ArchiveKind::none},
        {"/x/Photos/", ArchiveKind::none},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(archiveKind(path), kind) << path;
}

TEST(ArchiveNames, ExtractionFolderIsTheFirstFreeBesideTheArchive) {
    testsupport::TempDir dir;
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "Photos.rar"), dir / "Photos");
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "backup.rar.old.rar"), dir / "backup.old");
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "Shout.RAR"), dir / "Shout");
    dir.mkdir("Photos");
    dir.write("Photos 0");
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "Photos.rar"), dir / "Photos 1");
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "Music.7z"), dir / "Music");
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "data.7zip"), dir / "data");

    // Made, not only named: a name taken meanwhile (here, by a dangling link) is passed over.
    std::error_code ignored;
    fs::create_symlink(dir / "elsewhere", dir / "Photos 1", ignored);
    std::string error;
    const platform::FileDescriptor held(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto pathOf = [](const std::optional<platform::ExtractionFolder>& folder) {
        return folder ? folder->path() : std::string("none");
    };
    EXPECT_EQ(pathOf(ArchiveNames::makeExtractionFolder(held.get(), dir / "Photos.rar", error)), dir / "Photos 2");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "Photos 2")));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    EXPECT_EQ(pathOf(ArchiveNames::makeExtractionFolder(held.get(), dir / "Photos.rar", error)), dir / "Photos 3");

    for (int i = 4; i < 1000; ++i) dir.mkdir("Photos " + std::to_string(i));
    EXPECT_EQ(ArchiveNames::extractionFolder(dir / "Photos.rar"), dir / "Photos");
    EXPECT_FALSE(ArchiveNames::makeExtractionFolder(held.get(), dir / "Photos.rar", error));
    EXPECT_EQ(error, "Every folder name from Photos to Photos 999 is taken beside the archive.");
}

TEST(ArchiveNames, PackedArchivesNeverTakeAnExistingName) {
    testsupport::TempDir dir;
    EXPECT_EQ(ArchiveNames::numberedArchive(dir / "Photos"), dir / "0Photos.rar");
    EXPECT_EQ(ArchiveNames::numberedArchive(dir / "Photos/"), dir / "0Photos.rar");
    dir.write("0Photos.rar");
    EXPECT_EQ(ArchiveNames::numberedArchive(dir / "Photos"), dir / "1Photos.rar");

    EXPECT_EQ(ArchiveNames::besideArchive(dir / "report.pdf"), dir / "report.pdf.rar");
    dir.write("report.pdf.rar", "an older archive");
    dir.write("report.pdf 1.rar");
    EXPECT_EQ(ArchiveNames::besideArchive(dir / "report.pdf"), dir / "report.pdf 2.rar");
    EXPECT_EQ(ArchiveNames::besideArchive(dir / "Docs/"), dir / "Docs.rar");
}

}  // namespace
}  // namespace sweepora
