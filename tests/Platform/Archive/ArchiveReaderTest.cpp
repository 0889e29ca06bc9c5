/*
 * Tests ArchiveReader from open to extract: each test builds an archive in a temporary folder,
 * opens it, extracts it, and then checks both the returned result and what is really on disk.
 * Beside the plain path they cover refused entries, unsuitable target folders, archives or folders
 * exchanged between showing and opening, damaged files and password protection. Tests that need
 * root, 7z or unar skip themselves where these are absent. One test puts a script in place of unar
 * through ProgramPaths and restores the real one before it checks what the script recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testsupport::CraftedEntry;

// A file that is missing or cannot be opened reads as an empty string, so comparing with a text
// that is not empty also proves that the file exists.
std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Keeps the order and any repeats of the refusals, so callers may match with ElementsAre as well
// as in any order.
std::vector<std::string> refusedNames(const ArchiveExtraction& result) {
    std::vector<std::string> names;
    for (const auto& refusal : result.refused) names.push_back(refusal.pathname);
    return names;
}

// GoogleTest builds a new fixture for each test, so no test sees files another one left in `dir`.
class ArchiveReaderTest : public testing::Test {
protected:
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // with its message and null is returned. Callers must therefore assert the pointer before
    // using it.
    std::unique_ptr<ArchiveReader> open(const std::string& path) {
        std::string error;
        auto archive = ArchiveReader::open(path, error);
        EXPECT_TRUE(archive) << error;
        return archive;
    }
    testsupport::TempDir dir;
};

TEST_F(ArchiveReaderTest, ExtractsKeepingStoredPathsAndEndsWithExactlyOne) {
    const auto path = dir / "plain.7z";
    testsupport::write7z(path, {{"docs", "", CraftedEntry::Kind::folder},
                                {"docs/a.txt", "alpha"},
                                {"docs/b.txt", std::string(100000, 'b')},
                                {"docs/latest", "a.txt", CraftedEntry::Kind::symlink}});
    // The folder and the link count as entries too: one folder, two files and one link make the 4
    // expected below.
    const auto archive = open(path);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->isPasswordProtected());
    EXPECT_EQ(archive->entries().size(), 4u);

    std::vector<double> fractions;
    // Neither `out` nor `out/new` exists yet, so this also covers creating the target with its
    // parents.
    const auto result =
        archive->extract(dir / "out/new", "", [&](const ArchiveEntryInfo&, double f) { fractions.push_back(f); });
    EXPECT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(read(dir / "out/new/docs/a.txt"), "alpha");
    EXPECT_EQ(read(dir / "out/new/docs/b.txt").size(), 100000u);
    EXPECT_EQ(fs::read_symlink(dir / "out/new/docs/latest"), "a.txt");
    // Must be an ASSERT: calling back() on an empty vector is undefined.
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0);
    // A fraction of 1.0 is the sign of completion, so it may come only once and last. With three
    // reports the loop checks the first two, and the line above checks the third.
    for (std::size_t i = 0; i + 1 < fractions.size(); ++i) EXPECT_LT(fractions[i], 1.0);
}

// Of the six entries four are refused and two written. A refusal does not end the extraction, but
// it does make succeeded() false.
TEST_F(ArchiveReaderTest, HostileEntriesAreRefusedAndReportedWhileTheRestIsWritten) {
    const auto path = dir / "hostile.7z";
    const auto victim = dir / "victim.txt";
    const auto absolute = dir / "absolute.txt";
    // The order matters: the link `up` to `..` comes before `up/victim.txt`. Had the link been
    // made, that file would resolve from `out/up/victim.txt` to the victim beside `out`.
    testsupport::write7z(path, {{"good.txt", "fine"},
                                {"../victim.txt", "overwritten"},
                                {absolute, "planted"},
                                {"up", "..", CraftedEntry::Kind::symlink},
                                {"up/victim.txt", "through a link"},
                                {"etc", "/etc", CraftedEntry::Kind::symlink}});
    // This is the file that `../victim.txt` reaches from `out`, so its contents show whether
    // anything escaped the target folder.
    std::ofstream(victim) << "original";
    const auto archive = open(path);
    ASSERT_TRUE(archive);
    std::vector<double> fractions;
    const auto result =
        archive->extract(dir / "out", "", [&](const ArchiveEntryInfo&, double f) { fractions.push_back(f); });
    EXPECT_FALSE(result.succeeded());
    EXPECT_THAT(refusedNames(result), UnorderedElementsAre("../victim.txt", absolute, "up", "etc"));
    EXPECT_EQ(read(dir / "out/good.txt"), "fine");
    EXPECT_EQ(read(victim), "original");
    EXPECT_FALSE(fs::exists(absolute));
    // The refused link was never made, so its file landed in a plain folder inside.
    EXPECT_FALSE(fs::is_symlink(dir / "out/up"));
    EXPECT_EQ(read(dir / "out/up/victim.txt"), "through a link");
    // Asks for a link rather than for existence, because exists() follows links and would answer
    // for the system's own /etc.
    EXPECT_FALSE(fs::is_symlink(dir / "out/etc"));
    // Progress never reports completion when entries were refused, even though the remaining ones
    // were written.
    EXPECT_TRUE(std::find(fractions.begin(), fractions.end(), 1.0) == fractions.end());
}

TEST_F(ArchiveReaderTest, NeverWritesIntoAFolderThatHoldsAnythingNorOverItsOwnEntries) {
    const auto path = dir / "again.7z";
    testsupport::write7z(path, {{"keep", "", CraftedEntry::Kind::folder},
                                {"keep/mine.txt", "from the archive"},
                                {"keep/new.txt", "new"},
                                {"dangling", "from the archive"},
                                {"dangling", "a second entry of one name"}});
    dir.write("out/keep/mine.txt", "the user's");
    // The link's target does not exist. Writing through the link would create `elsewhere.txt`,
    // which is why its absence is checked below.
    fs::create_symlink(dir / "elsewhere.txt", dir / "out/dangling");
    const auto archive = open(path);
    ASSERT_TRUE(archive);
    const auto result = archive->extract(dir / "out", "");
    // A target that is not empty fails as a whole, through `error`. No single entry is blamed, so
    // `refused` stays empty, and even `keep/new.txt`, which collides with nothing, is not written.
    EXPECT_THAT(result.error, HasSubstr("not empty"));
    EXPECT_THAT(result.refused, IsEmpty());
    EXPECT_EQ(read(dir / "out/keep/mine.txt"), "the user's");
    EXPECT_FALSE(fs::exists(dir / "out/keep/new.txt"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere.txt"));

    // In a folder of its own, only the archive's own first entry of a name is written.
    const auto fresh = archive->extract(dir / "fresh", "");
    // The archive holds `dangling` twice: the first is written, the second refused by name, and
    // the first one's contents stay.
    EXPECT_THAT(refusedNames(fresh), ElementsAre("dangling"));
    EXPECT_EQ(read(dir / "fresh/dangling"), "from the archive");
    EXPECT_EQ(read(dir / "fresh/keep/mine.txt"), "from the archive");
}

// A folder given to extract into must be a real folder of the user's: through a link, or into
// another user's empty folder, the entries would land where that user chose.
TEST_F(ArchiveReaderTest, AFolderGivenThatIsALinkOrAnotherUsersIsRefused) {
    testsupport::write7z(dir / "one.7z", {{"a.txt", "alpha"}});
    const auto archive = open(dir / "one.7z");
    ASSERT_TRUE(archive);
    const auto elsewhere = dir.mkdir("elsewhere");
    fs::create_symlink(elsewhere, dir / "linked");
    EXPECT_THAT(archive->extract(dir / "linked", "").error, HasSubstr("no folder of yours, or a link"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Only root can give a folder to another user, so other users skip this part and still run the
    // rest of the test.
    if (::geteuid() == 0) {
        const auto theirs = dir.mkdir("theirs");
        ::chown(theirs.c_str(), 65534, 65534);
        EXPECT_THAT(archive->extract(theirs, "").error, HasSubstr("no folder of yours, or a link"));
        EXPECT_TRUE(fs::is_empty(theirs));
    }
    // An existing folder is accepted when it is empty and one's own, so the refusals above are not
    // due to the folder merely existing.
    EXPECT_TRUE(archive->extract(dir.mkdir("mine"), "").succeeded());
}

// What the person was shown is what is opened: a folder or archive put in its place since, a link
// on the way that another user could have placed, or an archive that is itself a link, is refused
// with its reason; a link of one's own to the same folder leads to what was shown.
TEST_F(ArchiveReaderTest, AFolderOrArchiveNoLongerTheOneShownIsRefusedWithItsReason) {
    testsupport::write7z(dir / "pack.7z", {{"a.txt", "alpha"}});
    const struct {
        std::string name;
        std::function<void(const std::string& folder)> change;
        const char* refusal;  // none: opened
    } cases[] = {
        {"folder replaced",
         [&](const std::string& folder) {
             // The new folder has the same path and an archive with the same bytes, so only the
             // identity of the folder can tell the two apart.
             fs::rename(folder, folder + ".old");
             fs::create_directory(folder);
             fs::copy_file(dir / "pack.7z", folder + "/pack.7z");
         },
         ArchiveReader::replacedFolder},
        {"archive replaced",
         [&](const std::string& folder) {
             // Copied under another name first and then renamed over the old one, so the path
             // leads to a different file with equal contents.
             fs::copy_file(dir / "pack.7z", folder + "/new.7z");
             fs::rename(folder + "/new.7z", folder + "/pack.7z");
         },
         ArchiveReader::replacedArchive},
        {"archive replaced by a link",
         [&](const std::string& folder) {
             // The link leads to the very file that was shown, yet the name itself no longer holds
             // it, which is enough for a refusal.
             fs::rename(folder + "/pack.7z", folder + "/other.7z");
             fs::create_symlink("other.7z", folder + "/pack.7z");
         },
         ArchiveReader::replacedArchive},
        {"folder moved behind another user's link",
         [&](const std::string& folder) {
             fs::rename(folder, folder + ".old");
             fs::create_symlink(folder + ".old", folder);
             ::lchown(folder.c_str(), 65534, 65534);
         },
         ArchiveReader::untrustedLink},
        {"folder moved behind a link of one's own",
         [&](const std::string& folder) {
             // Here the path still ends at the same folder as before, and the link belongs to the
             // user running the test, so the archive opens.
             fs::rename(folder, folder + ".old");
             fs::create_symlink(folder + ".old", folder);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        const auto folder = dir.mkdir(c.name);
        fs::copy_file(dir / "pack.7z", folder + "/pack.7z");
        // Must be taken before the change: it is the record of what was shown, which open() then
        // compares with what it finds.
        const auto shown = ShownArchive::at(folder + "/pack.7z");
        c.change(folder);
        std::string error;
        const auto archive = ArchiveReader::open(shown, error);
        // Checks the exact reason, and that a successful open leaves `error` empty.
        EXPECT_EQ(error, c.refusal ? c.refusal : "") << c.name;
        EXPECT_EQ(archive != nullptr, c.refusal == nullptr) << c.name;
    }
    // Unlike the case above, the path was already a link when it was shown, so the reason is a
    // different one.
    fs::create_symlink(dir / "pack.7z", dir / "link.7z");
    std::string error;
    EXPECT_FALSE(ArchiveReader::open(ShownArchive::at(dir / "link.7z"), error));
    EXPECT_EQ(error, ArchiveReader::linkedArchive);
}

// A person's own process follows on the way the links that root placed where only root may write
// (as /home is on some systems), and not those another user placed.
TEST_F(ArchiveReaderTest, AUsersProcessFollowsRootsLinksOnTheWayButNoOtherUsers) {
    // Only root can hand files to other users and then switch to one of them.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
    constexpr uid_t user = 65534;
    ::chmod(dir.path().c_str(), 0755);
    // Only `mine` and the archive are given to the user below; `real` and the folder above it stay
    // root's.
    const auto mine = dir.mkdir("real/mine");
    testsupport::write7z(mine + "/pack.7z", {{"a.txt", "alpha"}});
    ::chown(mine.c_str(), user, user);
    ::chown((mine + "/pack.7z").c_str(), user, user);
    fs::create_symlink(dir / "real", dir / "home");
    // Given to a third user, neither root nor the one who opens the archive. It leads to the same
    // place as `home`, so only the link's owner differs.
    fs::create_symlink(dir / "real", dir / "theirs");
    ::lchown((dir / "theirs").c_str(), 1234, 1234);
    // Opens the archive in a child process, as a process that gave up root could not continue the
    // other tests. The exit code carries the outcome: 0 opened, 1 refused for the link, 2 another
    // error, 3 the user could not be switched; -1 means the child did not exit normally.
    const auto openAsUser = [&](const std::string& path) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::string error;
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group.
            if (::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(3);
            const bool opened = ArchiveReader::open(path, error) != nullptr;
            ::_exit(opened ? 0 : error == ArchiveReader::untrustedLink ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(openAsUser(dir / "home/mine/pack.7z"), 0);
    EXPECT_EQ(openAsUser(dir / "theirs/mine/pack.7z"), 1);
}

TEST_F(ArchiveReaderTest, DamageAndOtherFilesAreClearErrors) {
    std::string error;
    EXPECT_FALSE(ArchiveReader::open(dir / "missing.7z", error));
    EXPECT_FALSE(error.empty());
    // Emptied before each attempt, so that a message left by the previous one cannot satisfy the
    // next check.
    error.clear();
    EXPECT_FALSE(ArchiveReader::open(dir.write("text.rar", "just some text, not an archive"), error));
    EXPECT_FALSE(error.empty());

    const auto path = dir / "damaged.7z";
    testsupport::write7z(path, {{"big.txt", std::string(200000, 'x')}});
    std::string bytes = read(path);
    // Leaves the first 40 bytes alone, so the file still begins as a 7z archive, and stops at the
    // end if the file is shorter than 2000 bytes. XOR with a value other than zero changes every
    // byte it touches.
    for (std::size_t i = 40; i < bytes.size() && i < 2000; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    error.clear();
    const auto archive = ArchiveReader::open(path, error);
    // The damage may show when the archive is opened or only when its data is read. Either is
    // accepted, as long as it is reported.
    if (archive) {
        const auto result = archive->extract(dir / "out", "");
        EXPECT_FALSE(result.succeeded());
    } else {
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ArchiveReaderTest, ReadsWhatTheUsualSevenZipToolWrites) {
    const auto tool = ProgramPaths::pathFor("7z");
    if (!tool) GTEST_SKIP() << "p7zip is not installed";
    dir.write("src/Photos/one.jpg", "one");
    dir.write("src/Photos/two.jpg", "two");
    ProcessOptions options;
    // Run from `src`, so that the names stored are relative, such as `Photos/one.jpg`.
    options.currentDirectory = dir / "src";
    ASSERT_TRUE(Process::run(*tool, {"a", "-bd", "--", dir / "photos.7z", "Photos"}, options).succeeded());
    const auto archive = open(dir / "photos.7z");
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->extract(dir / "out", "").succeeded());
    EXPECT_EQ(read(dir / "out/Photos/two.jpg"), "two");
}

// Encrypted archives go through the outside unarchiver, with the password typed on a terminal.
TEST_F(ArchiveReaderTest, ProtectedArchivesNeedTheirPasswordAndLeaveNothingBehindWithAWrongOne) {
    const auto tool = ProgramPaths::pathFor("7z");
    if (!tool || !ProgramPaths::pathFor("unar")) GTEST_SKIP() << "p7zip or unar is not installed";
    dir.write("src/secret.txt", "the secret");
    ProcessOptions options;
    options.currentDirectory = dir / "src";
    ASSERT_TRUE(
        Process::run(*tool, {"a", "-bd", "-pright horse", "--", dir / "locked.7z", "secret.txt"}, options).succeeded());
    const auto archive = open(dir / "locked.7z");
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->isPasswordProtected());

    const auto wrong = archive->extract(dir / "wrong", "wrong horse");
    EXPECT_FALSE(wrong.error.empty());
    // is_empty() throws for a missing path, so this also expects the target folder to exist, with
    // nothing in it.
    EXPECT_TRUE(fs::is_empty(dir / "wrong"));

    dir.write("right/secret.txt", "the user's own");
    std::vector<double> fractions;
    const auto right = archive->extract(dir / "right", "right horse",
                                        [&](const ArchiveEntryInfo&, double f) { fractions.push_back(f); });
    // The right password does not lift the rule about folders that are not empty, and no progress
    // is reported before that refusal.
    EXPECT_THAT(right.error, HasSubstr("not empty"));
    EXPECT_EQ(read(dir / "right/secret.txt"), "the user's own");
    EXPECT_TRUE(fractions.empty());

    const auto fresh = archive->extract(dir / "fresh", "right horse",
                                        [&](const ArchiveEntryInfo&, double f) { fractions.push_back(f); });
    EXPECT_TRUE(fresh.succeeded()) << fresh.error;
    EXPECT_EQ(read(dir / "fresh/secret.txt"), "the secret");
    // `fractions` was still empty after the refused attempt, so the single 1.0 comes from this
    // extraction.
    EXPECT_THAT(fractions, ElementsAre(1.0));
    // The secret is the only thing in the folder: no working file or folder is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "fresh"), fs::directory_iterator()), 1);
}

// What every user can read of a process (its arguments in /proc) never holds the password.
TEST_F(ArchiveReaderTest, ThePasswordIsTypedToTheUnarchiverNeverPassedAsAnArgument) {
    const auto tool = ProgramPaths::pathFor("7z");
    if (!tool) GTEST_SKIP() << "p7zip is not installed";
    dir.write("src/secret.txt", "the secret");
    ProcessOptions options;
    options.currentDirectory = dir / "src";
    ASSERT_TRUE(Process::run(*tool, {"a", "-bd", "-phunter2", "--", dir / "locked.7z", "secret.txt"}, options).succeeded());
    const auto fake = dir.write("unar",
                                "#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > '" +
                                    dir / "arguments" +
                                    "'\n"
                                    "for last; do :; done; readlink \"$last\" > '" +
                                    dir / "archive" +
                                    "'\n"
                                    "stty -echo; printf 'Password (will not be shown): '; read -r typed\n"
                                    "printf '%s' \"$typed\" > '" +
                                    dir / "typed" +
                                    "'\n"
                                    "exit 1\n");
    ::chmod(fake.c_str(), 0755);
    ProgramPaths::replace("unar", fake);
    const auto archive = open(dir / "locked.7z");
    ASSERT_TRUE(archive);
    // Fails because the script exits with 1; what counts is what the script recorded.
    EXPECT_FALSE(archive->extract(dir / "out", "hunter2").succeeded());
    ProgramPaths::restore("unar");
    EXPECT_EQ(read(dir / "typed"), "hunter2");
    EXPECT_EQ(read(dir / "arguments").find("hunter2"), std::string::npos) << read(dir / "arguments");
    // The archive is read through the descriptor held since it was opened, never by its path.
    EXPECT_NE(read(dir / "arguments").find("--\n/proc/"), std::string::npos) << read(dir / "arguments");
    // The link under /proc resolves to the archive's real path; the line break at the end is
    // readlink's own.
    EXPECT_EQ(read(dir / "archive"), dir / "locked.7z\n");
}

}  // namespace
}  // namespace platform
