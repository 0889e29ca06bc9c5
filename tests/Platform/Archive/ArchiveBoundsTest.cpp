#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Tools/CreateRAR/Writer/RarBlocks.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/SmallVolume.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testsupport::onSmallVolume;

// A RAR 5.0 archive of stored entries, as a hostile writer may lay it out: every header as given,
// each followed by `data` bytes.
std::string rar5(const std::vector<std::pair<sweepora::rar::FileHeader, std::string>>& entries) {
    std::string bytes(sweepora::rar::signature);
    bytes += sweepora::rar::mainHeader();
    for (const auto& [header, data] : entries) bytes += sweepora::rar::fileHeader(header) + data;
    return bytes + sweepora::rar::endHeader();
}

sweepora::rar::FileHeader fileEntry(const std::string& name, std::uint64_t declared, std::uint64_t stored) {
    sweepora::rar::FileHeader header;
    header.name = name;
    header.mode = S_IFREG | 0644;
    header.unpackedSize = declared;
    header.packedSize = stored;
    return header;
}

std::unique_ptr<ArchiveReader> open(const std::string& path) {
    std::string error;
    auto archive = ArchiveReader::open(path, error);
    EXPECT_TRUE(archive) << error;
    return archive;
}

class ArchiveBounds : public testing::Test {
protected:
    testsupport::TempDir dir;
};

// Whatever an entry holds, no more than it declared is written, and the person is told why it stopped.
TEST_F(ArchiveBounds, AnEntryHoldingMoreThanItDeclaresStopsTheExtraction) {
    const auto path = dir.write("liar.rar", rar5({{fileEntry("small.txt", 4, 100000), std::string(100000, 'x')},
                                                  {fileEntry("after.txt", 5, 5), "after"}}));
    const auto archive = open(path);
    ASSERT_TRUE(archive);
    const auto result = archive->extract(dir / "out", "");
    EXPECT_THAT(result.error, HasSubstr("small.txt holds more than the 4 bytes the archive declares"));
    EXPECT_LE(fs::file_size(dir / "out/small.txt"), 4u);
    EXPECT_FALSE(fs::exists(dir / "out/after.txt"));
}

// A small archive of zeros that would unpack to more than the volume holds is refused before a
// byte is written. The volume is a small tmpfs, mounted in a mount namespace of this thread alone.
TEST_F(ArchiveBounds, ABombLargerThanTheVolumesFreeSpaceIsRefusedBeforeAnythingIsWritten) {
    testsupport::write7z(dir / "bomb.7z", {{"zeros.bin", std::string(64 << 20, '\0')}, {"note.txt", "hello"}},
                         "compression-level=0");
    ASSERT_LT(fs::file_size(dir / "bomb.7z"), 1u << 20);
    const auto archive = open(dir / "bomb.7z");
    ASSERT_TRUE(archive);
    const auto small = dir.mkdir("small");
    ArchiveExtraction result;
    bool written = true;
    const auto setUp = onSmallVolume(small, "size=16m", [&] {
        result = archive->extract(small + "/out", "");
        written = fs::exists(small + "/out/note.txt") || fs::exists(small + "/out/zeros.bin");
    });
    if (!setUp.empty()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << setUp;
    EXPECT_THAT(result.error, HasSubstr("The archive unpacks to 67.1 MB, but the volume has"));
    EXPECT_FALSE(written);
}

// Entries that take no bytes still take an inode each: more than the volume's free inodes, less
// its margin, is refused before anything is written. The volume is a tmpfs of 2,000 inodes.
TEST_F(ArchiveBounds, MoreEntriesThanTheVolumeHasInodesAreRefusedBeforeAnythingIsWritten) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 3000; ++i) entries.push_back({"empty" + std::to_string(i), ""});
    testsupport::write7z(dir / "empty.7z", entries);
    const auto archive = open(dir / "empty.7z");
    ASSERT_TRUE(archive);
    const auto small = dir.mkdir("small");
    ArchiveExtraction result;
    std::size_t written = 0;
    const auto setUp = onSmallVolume(small, "size=16m,nr_inodes=2000", [&] {
        result = archive->extract(small + "/out", "");
        std::error_code ignored;
        for (auto it = fs::directory_iterator(small + "/out", ignored); it != fs::directory_iterator(); ++it) ++written;
    });
    if (!setUp.empty()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << setUp;
    EXPECT_THAT(result.error, HasSubstr("The archive holds 3000 entries, but the volume has room for"));
    EXPECT_EQ(written, 0u);
}

// Runs `act` in a child process of the user `uid` and waits for it; whether it succeeded.
bool asUser(uid_t uid, const std::function<bool()>& act) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::setgid(uid) == 0 && ::setuid(uid) == 0 && act() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Another user's archive in a sticky shared folder is listed small, then, before it is extracted,
// exchanged for a bigger one (a rename over its name, or its own bytes rewritten): too many
// entries for the volume's inodes, or a file too large for its space. Whatever is read then, the
// extraction leaves the volume its margin of inodes and bytes. The volume is a small tmpfs.
TEST_F(ArchiveBounds, AnArchiveChangedAfterItWasListedStopsAtTheVolumesMargin) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
    constexpr uid_t attacker = 65534;
    ::chmod(dir.path().c_str(), 0755);
    std::vector<testsupport::CraftedEntry> small;
    for (int i = 0; i < 10; ++i) small.push_back({"f" + std::to_string(i), "small"});
    std::vector<testsupport::CraftedEntry> manyEntries;
    for (int i = 0; i < 2500; ++i) manyEntries.push_back({"e" + std::to_string(i), ""});
    testsupport::write7z(dir / "small.7z", small);
    testsupport::write7z(dir / "many.7z", manyEntries);
    testsupport::write7z(dir / "large.7z", {{"zeros.bin", std::string(64 << 20, '\0')}}, "compression-level=0");
    for (const auto& bigger : {"many.7z", "large.7z"}) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(bigger) + (inPlace ? ", rewritten in place" : ", renamed over it"));
            const auto volume = dir.mkdir(std::string("volume-") + bigger + (inPlace ? "-in" : "-over"));
            ArchiveExtraction result;
            struct statvfs left {};
            const auto setUp = onSmallVolume(volume, "size=16m,nr_inodes=2000", [&] {
                const auto shared = volume + "/shared";
                fs::create_directory(shared);
                ::chmod(shared.c_str(), 01777);
                fs::copy_file(dir / "small.7z", shared + "/pack.7z");
                fs::copy_file(dir / bigger, shared + "/.bigger");
                ::chown((shared + "/pack.7z").c_str(), attacker, attacker);
                ::chown((shared + "/.bigger").c_str(), attacker, attacker);
                const auto archive = open(shared + "/pack.7z");
                ASSERT_TRUE(archive);
                std::ifstream source(dir / bigger, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(source)), {});
                ASSERT_TRUE(asUser(attacker, [&] {
                    if (!inPlace) return ::rename((shared + "/.bigger").c_str(), (shared + "/pack.7z").c_str()) == 0;
                    const int fd = ::open((shared + "/pack.7z").c_str(), O_WRONLY | O_TRUNC);
                    return fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
                }));
                result = archive->extract(volume + "/out", "");
                ::statvfs(volume.c_str(), &left);
            });
            if (!setUp.empty()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << setUp;
            EXPECT_GE(left.f_favail, left.f_files / 100);
            EXPECT_GE(std::uint64_t(left.f_bavail) * left.f_frsize, std::uint64_t(left.f_blocks) * left.f_frsize / 100);
            if (inPlace) {
                EXPECT_THAT(result.error, HasSubstr("the volume would not keep its margin free"));
            } else {
                // The archive held is the one listed, and it fits.
                EXPECT_TRUE(result.succeeded()) << result.error;
            }
        }
    }
}

// What the outside tools leave out or cannot read is never passed over in silence: an entry whose
// name an earlier (refused) link took, which the unarchiver skips without a word, is among the
// refusals, as is every other listed entry it wrote nothing for; and an archive whose encryption
// the lister cannot open to tell is refused, never read as a plain one.
TEST_F(ArchiveBounds, WhatTheOutsideToolsLeaveOutOrCannotOpenIsToldNeverPassedOver) {
    auto link = fileEntry("a", 0, 0);
    link.mode = S_IFLNK | 0777;
    link.linkTarget = "/etc";
    auto locked = fileEntry("locked.txt", 6, 16);
    locked.encryption = sweepora::rar::EncryptionRecord{};
    const auto archive = open(dir.write(
        "same-name.rar", rar5({{link, ""}, {fileEntry("a", 4, 4), "data"}, {locked, std::string(16, '\x33')}})));
    ASSERT_TRUE(archive);
    ASSERT_TRUE(archive->isPasswordProtected());
    // As the unarchiver does it: the link is written, the file of the same name skipped unsaid.
    const auto unarchiver = testsupport::writeScript(dir / "unar",
                                                     "ln -s /etc \"$2/a\"\n"
                                                     "printf '  a  (0 B)... OK.\\nSuccessfully extracted.\\n'\n");
    ProgramPaths::replace("unar", unarchiver);
    const auto result = archive->extract(dir / "out", "pw");
    ProgramPaths::restore("unar");
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.refused.size(), 3u);
    EXPECT_EQ(result.refused[0].pathname, "a");
    EXPECT_THAT(result.refused[0].reason, HasSubstr("link"));
    EXPECT_EQ(result.refused[1].pathname, "a");
    EXPECT_THAT(result.refused[1].reason, HasSubstr("wrote nothing for it"));
    EXPECT_EQ(result.refused[2].pathname, "locked.txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out/a")));

    // Headers this reader cannot walk to their end leave it to the lister, which cannot open the file.
    const auto lister =
        testsupport::writeScript(dir / "lsar", "printf '{\"lsarFormatVersion\": 2, \"lsarError\": 11}\\n'\nexit 1\n");
    ProgramPaths::replace("lsar", lister);
    std::string unended(sweepora::rar::signature);
    unended += sweepora::rar::mainHeader() + sweepora::rar::fileHeader(fileEntry("a.txt", 5, 5)) + "alpha";
    std::string error;
    EXPECT_FALSE(ArchiveReader::open(dir.write("unended.rar", unended), error));
    ProgramPaths::restore("lsar");
    EXPECT_EQ(error, ArchiveReader::encryptionUnknown);
}

// An archive of hostile names is not walked to its end: the hundredth refusal stops it.
TEST_F(ArchiveBounds, TheHundredthRefusedEntryStopsTheExtraction) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 1000; ++i) entries.push_back({"../out" + std::to_string(i), "x"});
    entries.push_back({"last.txt", "x"});
    testsupport::write7z(dir / "hostile.7z", entries);
    const auto archive = open(dir / "hostile.7z");
    ASSERT_TRUE(archive);
    const auto result = archive->extract(dir / "out", "");
    EXPECT_EQ(result.refused.size(), 100u);
    EXPECT_THAT(result.error, HasSubstr("refused entries stopped the extraction"));
    EXPECT_FALSE(fs::exists(dir / "out/last.txt"));
}

// What the listing of an archive may take is bounded when it is opened: long names, many times.
TEST_F(ArchiveBounds, AListingLargerThanItsBoundIsRefusedWhenOpened) {
    std::vector<testsupport::CraftedEntry> entries;
    for (int i = 0; i < 17000; ++i) entries.push_back({std::to_string(i) + std::string(4000, 'n'), ""});
    // Written quickly: the names' header is tens of megabytes.
    testsupport::write7z(dir / "names.7z", entries, "compression-level=0");
    entries.clear();
    std::string error;
    EXPECT_FALSE(ArchiveReader::open(dir / "names.7z", error));
    EXPECT_THAT(error, HasSubstr("lists more entries than can be read"));
}

// RAR 5.0 encryption is read off the block headers; the outside lister is never run for it.
TEST_F(ArchiveBounds, Rar5EncryptionIsToldByItsHeadersWithoutTheLister) {
    const auto listed = dir / "lister-ran";
    const auto lister = dir.write("lsar", "#!/bin/sh\ntouch '" + listed + "'\nexit 1\n");
    ::chmod(lister.c_str(), 0755);
    ProgramPaths::replace("lsar", lister);

    auto locked = fileEntry("secret.txt", 6, 16);
    locked.encryption = sweepora::rar::EncryptionRecord{};
    std::string lockedHeaders(sweepora::rar::signature);
    std::string fields;
    sweepora::rar::appendVint(fields, 4);  // archive encryption header
    sweepora::rar::appendVint(fields, 0);
    fields += std::string(40, '\x01');
    std::string sized;
    sweepora::rar::appendVint(sized, fields.size());
    lockedHeaders += std::string(4, '\0') + sized + fields + std::string(64, '\x5A');

    const struct {
        std::string name, bytes;
        bool locked;
        std::size_t entries;
    } cases[] = {
        {"plain.rar", rar5({{fileEntry("a.txt", 5, 5), "alpha"}}), false, 1},
        {"entries.rar", rar5({{fileEntry("a.txt", 5, 5), "alpha"}, {locked, std::string(16, '\x33')}}), true, 2},
        {"headers.rar", lockedHeaders, true, 0},
    };
    for (const auto& c : cases) {
        const auto archive = open(dir.write(c.name, c.bytes));
        ASSERT_TRUE(archive) << c.name;
        EXPECT_EQ(archive->isPasswordProtected(), c.locked) << c.name;
        EXPECT_EQ(archive->entries().size(), c.entries) << c.name;
    }
    ProgramPaths::restore("lsar");
    EXPECT_FALSE(fs::exists(listed));
}

}  // namespace
}  // namespace platform
