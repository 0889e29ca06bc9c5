/*
 * Checks the details FileManagerService gathers for a path: digests and text counts of a file,
 * digest and listing of a folder, and the base information with size and dates. Each call fills an
 * InfoDict handed to it, and a missing path leaves that dictionary empty. The expected values
 * follow from small files written into a temporary directory. The last test covers ViewedFiles,
 * whose history is static and is therefore cleared at both ends of the test.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/FileManager/FileManagerService.h"
#include "App/Service/FileManager/ViewedFiles.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DigestAlgorithm;
using sweepora::FileManagerService;
using sweepora::InfoDict;
using testing::MatchesRegex;

InfoDict additional(const std::string& path) {
    InfoDict info;
    FileManagerService::handlerAdditionalInfo(platform::URL::fileURLWithPath(path), info);
    return info;
}

TEST(FileInformation, AFileHasItsDigestsAndCountsCharactersNotBytes) {
    testsupport::TempDir dir;
    // Starts with a dash, so the counting program must not read it as an option.
    const auto path = dir.write("-n f\xC3\xBCr 12 x.txt", "h\xC3\xA9llo w\xC3\xB6rld\nzwei\n");
    const auto info = additional(path);
    EXPECT_EQ(info.at("MD5"), *platform::Digest::ofFile(DigestAlgorithm::md5, path));
    EXPECT_THAT(info.at("SHA512"), MatchesRegex("[0-9a-f]{128}"));
    EXPECT_EQ(info.at("File Lines"), "2");
    EXPECT_EQ(info.at("File Words"), "3");
    // The two accented letters take two bytes each in UTF-8, so 19 bytes are 17 characters.
    EXPECT_EQ(info.at("File Characters"), "17");  // 19 bytes

    const auto empty = additional(dir.write("empty"));
    // This is the MD5 of no bytes at all: an empty file still has a digest, unlike an empty
    // folder.
    EXPECT_EQ(empty.at("MD5"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(empty.at("File Lines"), "0");
    EXPECT_EQ(empty.at("File Characters"), "0");
    EXPECT_TRUE(additional(dir / "missing").empty());
}

TEST(FileInformation, AFolderDigestIsOfTheNamedAlgorithmOverItsSortedFiles) {
    testsupport::TempDir dir;
    dir.write("tree/b/inner", "one");
    dir.write("tree/.hidden", "two");
    fs::create_directory(dir / "tree/empty");
    const auto before = additional(dir / "tree");
    EXPECT_THAT(before.at("MD5"), MatchesRegex("[0-9a-f]{32}"));
    EXPECT_THAT(before.at("SHA512"), MatchesRegex("[0-9a-f]{128}"));
    // The listing is sorted, includes hidden files and folders, and ends each path with a newline.
    // The / operator binds tighter than +, so each path is built before the parts are joined.
    EXPECT_EQ(before.at("SubPath"), dir / "tree/.hidden\n" + dir / "tree/b\n" + dir / "tree/b/inner\n" + dir / "tree/empty\n");

    // The same files under the same names give the same digest; a changed name or content does not.
    dir.write("copy/.hidden", "two");
    dir.write("copy/b/inner", "one");
    // The copy has another root and lacks the empty folder, so neither of these goes into the
    // digest.
    EXPECT_EQ(additional(dir / "copy").at("MD5"), before.at("MD5"));
    fs::rename(dir / "copy/b/inner", dir / "copy/b/other");
    EXPECT_NE(additional(dir / "copy").at("MD5"), before.at("MD5"));
    dir.write("tree/.hidden", "changed");
    EXPECT_NE(additional(dir / "tree").at("SHA512"), before.at("SHA512"));

    fs::create_directory(dir / "nothing");
    const auto empty = additional(dir / "nothing");
    EXPECT_EQ(empty.at("SubPath"), "");
    // With no file to digest the key is left out altogether, while SubPath is present and empty.
    EXPECT_FALSE(empty.contains("MD5"));
}

TEST(FileInformation, AFolderWithAnUnreadableFileHasNoDigest) {
    testsupport::TempDir dir;
    // The child may run as another user and must still be able to enter this folder and tree.
    // Otherwise the digest would fail for that reason and not because of the locked file.
    fs::permissions(dir.path(), fs::perms(0755));
    dir.write("tree/readable", "r");
    const auto locked = dir.write("tree/locked", "secret");
    fs::permissions(dir / "tree", fs::perms(0755));
    fs::permissions(locked, fs::perms::none);
    // File permissions do not stop root, so the digest is asked for in a child that gives up root
    // if it has it. The parent keeps its rights for the rest of the test.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process may no longer do so. Exit
        // code 2 means the change failed, 1 that a digest was given and 0 that none was. _exit
        // skips the exit handlers inherited from the test program.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(FileManagerService::folderDigest(DigestAlgorithm::md5, dir / "tree") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a digest of part of the folder was given";
}

TEST(FileInformation, BaseInformationShowsThePathSizeAndDates) {
    testsupport::TempDir dir;
    const auto path = dir.write("with space", "12345");
    InfoDict info;
    FileManagerService::handleBaseInfo(platform::URL::fileURLWithPath(path), info);
    EXPECT_EQ(info.at("Path"), path);
    EXPECT_EQ(info.at("Size"), "5 bytes");
    EXPECT_THAT(info.at("Last Modified"), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    // A file system without birth times leaves "Created" empty, never the current time.
    EXPECT_THAT(info.at("Created"), MatchesRegex("|[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    InfoDict none;
    FileManagerService::handleBaseInfo(platform::URL::fileURLWithPath(dir / "missing"), none);
    EXPECT_TRUE(none.empty());
}

// Which files someone looked at is kept in memory only, in order and once each: nothing of it is
// written to the configuration folder.
TEST(ViewedFiles, TheHistoryIsKeptInMemoryOnlyInOrderAndOnce) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    auto& history = sweepora::ViewedFiles::history();
    history.clear();
    EXPECT_TRUE(sweepora::ViewedFiles::add("/b"));
    EXPECT_TRUE(sweepora::ViewedFiles::add("/a"));
    // A repeated path is refused and keeps its first place, so /b stays ahead of /a.
    EXPECT_FALSE(sweepora::ViewedFiles::add("/b"));
    EXPECT_THAT(history, testing::ElementsAre("/b", "/a"));
    const std::string config = platform::Locations::preferences();
    // The folder need not exist; if it does, it must hold nothing.
    EXPECT_TRUE(!std::filesystem::exists(config) || std::filesystem::is_empty(config));
    history.clear();
}
}  // namespace
