/*
 * Tests the built archiver from outside, by comparing the tree it was given with what independent
 * readers get back from its archive. The fixture lays out a fresh tree for each test, and trees
 * are reduced to maps from path to a short text, so that one comparison covers names, kinds, link
 * targets and contents. Plain archives go through libarchive, protected ones through unar. The
 * failure tests compare folder listings as well, so a partial archive or a forgotten temporary
 * file shows up.
 */
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Platform/Foundation/Process.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/TempDir.h"
#include "tests/Tools/CreateRAR/ArchiveReaders.h"

namespace fs = std::filesystem;
using namespace createrar_test;

namespace {

const std::string password = "p\xC3\xA4ss w\"o'rd -x";  // blanks, quotes, a dash and UTF-8 in one argument-free secret
// Placed in file contents, so that searching the archive's raw bytes tells whether data went in
// unencrypted. This works because the archives are made with -m0, which stores without
// compressing.
const std::string secretMarker = "NOBODY-MAY-READ-THIS-WITHOUT-THE-PASSWORD";

// A file that cannot be opened reads as empty here, with no error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixed seed gives the same bytes on each call, so a failure can be repeated.
std::string randomBytes(std::size_t size) {
    std::mt19937_64 generator(27);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

// A file's content in short: its length and a hash of every byte.
std::string contentKey(const std::string& content) {
    // std::hash need not agree between programs, but both sides of each comparison are computed in
    // this process. An empty file's key begins with "f:0:", which the wrong-password check relies
    // on.
    return "f:" + std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content));
}

// What a tree holds, by path below its root: "d" for a folder, "l:<target>" for a link, else its contentKey.
std::map<std::string, std::string> treeOf(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = item.path().lexically_relative(root).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be recorded as "d".
        if (item.is_symlink())
            tree[relative] = "l:" + fs::read_symlink(item.path()).string();
        else if (item.is_directory())
            tree[relative] = "d";
        else
            tree[relative] = contentKey(fileText(item.path()));
    }
    return tree;
}

// Uses lstat, so a link's own time is given. Present times are about 1.7e18 ns, well within 64
// bits.
std::int64_t modifiedNanoseconds(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return -1;
    return st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
}

// A folder with nested folders, UTF-8 names, an empty file, files of a few MiB and of lengths about
// block edges, and a link.
class CreateRar : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // 3145733 bytes, a multiple of neither 16 nor 1 MiB, so the last block and the last piece are
    // both partial.
    std::string pack, loose, big = randomBytes(3 * 1024 * 1024 + 5);
    const timespec readmeTime{1700000000, 123456789};

    void SetUp() override {
        pack = dir.mkdir("Pack");
        dir.write("Pack/readme.txt", "hello " + secretMarker + "\n");
        dir.write("Pack/empty");
        dir.write("Pack/Fotos \xE6\x97\xA5\xE6\x9C\xAC/\xC3\xBC\xC3\xA9 note.txt", "\xE2\x9C\x93 " + secretMarker);
        dir.write("Pack/Fotos \xE6\x97\xA5\xE6\x9C\xAC/deeper/big.bin", big);
        // Lengths about the cipher's 16-byte blocks and the writer's 1 MiB pieces.
        for (std::size_t size : {1, 15, 16, 17, 1 << 20, (1 << 20) + 1})
            dir.write("Pack/Fotos \xE6\x97\xA5\xE6\x9C\xAC/deeper/size-" + std::to_string(size), big.substr(7, size));
        fs::create_symlink("readme.txt", pack + "/link");
        loose = dir.write("loose.txt", "on its own");
        // Comes after the file is written, since writing would set the time anew.
        const timespec times[2] = {readmeTime, readmeTime};
        ASSERT_EQ(utimensat(AT_FDCWD, (pack + "/readme.txt").c_str(), times, 0), 0);
    }

    std::map<std::string, std::string> expectedTree() const {
        // Reads the folder at the time of the call, so it also works after the run; the archive
        // made there is taken out again.
        auto tree = treeOf(dir.path());
        tree.erase("archive.rar");
        return tree;
    }
};

TEST_F(CreateRar, StoredEntriesReadBackWithLibarchiveByteForByte) {
    const std::string archive = dir / "archive.rar";
    const auto run = runCreateRar({"a", "-u", "-ep1", "-m0", archive, pack, loose});
    // Fatal on failure, since the rest has no archive to read.
    ASSERT_TRUE(run.succeeded()) << run.standardError;
    EXPECT_EQ(run.standardOutput, "Done\n");

    const ReadArchive read = readWithLibarchive(archive);
    ASSERT_EQ(read.error, "");
    std::map<std::string, std::string> tree;
    for (const auto& entry : read.entries) {
        std::string name = entry.name;
        // A reader may end folder names with a slash, while the keys made by treeOf have none.
        if (!name.empty() && name.back() == '/') name.pop_back();
        if (entry.type == AE_IFDIR)
            tree[name] = "d";
        else if (entry.type == AE_IFLNK)
            tree[name] = "l:" + entry.linkTarget;
        else
            tree[name] = contentKey(entry.data);
        if (name == "Pack/readme.txt") {
            EXPECT_EQ(entry.modifiedSeconds, readmeTime.tv_sec);  // this reader keeps whole seconds
            // The file stream creates files with 0666 less the umask, so this expects a umask of
            // 022.
            EXPECT_EQ(entry.permissions, 0644U);
        }
    }
    EXPECT_EQ(tree, expectedTree());
    ASSERT_FALSE(read.entries.empty());
    EXPECT_EQ(read.entries.front().name.substr(0, 4), "Pack");  // a folder comes before what it holds
}

TEST_F(CreateRar, AProtectedArchiveOpensWithItsPasswordOnly) {
    const std::string archive = dir / "archive.rar";
    const auto run = runCreateRar({"a", "-u", "-ep1", "-m0", "-p", archive, pack, loose}, password + "\n");
    ASSERT_TRUE(run.succeeded()) << run.standardError;
    EXPECT_EQ(run.standardOutput, "Done\n");
    EXPECT_EQ(run.standardError.find(password), std::string::npos);

    const std::string bytes = fileText(archive);
    EXPECT_EQ(bytes.find(secretMarker), std::string::npos) << "file data is stored in the clear";
    // The marker sits in small files; this looks for a stretch of the large one, whose random
    // bytes would not turn up by chance.
    EXPECT_EQ(bytes.find(big.substr(1000, 64)), std::string::npos);
    EXPECT_EQ(bytes.find(password), std::string::npos);

    testsupport::TempDir out;
    const auto opened = extractWithUnar(archive, out.path(), password);
    ASSERT_TRUE(opened.succeeded()) << opened.standardOutput << opened.standardError;
    // A copy that is not const, because the lookup by name further down uses operator[].
    auto expected = expectedTree();
    EXPECT_EQ(treeOf(out.path()), expected);
    // The format keeps 100 ns; this reader passes the time on through microseconds.
    EXPECT_NEAR(modifiedNanoseconds(out / "Pack/readme.txt"), modifiedNanoseconds(pack + "/readme.txt"), 2000);

    // The first is the right password without its final " -x", so one that matches only in its
    // beginning must be refused too.
    for (const std::string wrong : {"p\xC3\xA4ss w\"o'rd", "password"}) {
        testsupport::TempDir refused;
        const auto rejected = extractWithUnar(archive, refused.path(), wrong);
        EXPECT_FALSE(rejected.succeeded());
        for (const auto& [name, content] : treeOf(refused.path())) {
            if (!content.starts_with("f:") || content.starts_with("f:0:")) continue;  // nothing secret in it
            // unar may leave files behind even when it fails, so their content is what counts. A
            // name the original tree lacks looks up an empty text, which differs from any content
            // key.
            EXPECT_NE(content, expected[name]) << name << " came out with a wrong password";
        }
    }
}

TEST_F(CreateRar, ThePasswordIsTheFirstLineOfInputWithoutItsLineFeed) {
    // A line feed in front makes the first line empty, and that is refused like no input at all;
    // text after the first line is ignored.
    const struct {
        std::string input;
        bool written;
    } cases[] = {
        {password, true}, {password + "\n", true}, {password + "\nnext line", true}, {"\n" + password, false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // A new folder for each case, because the archiver refuses a path where an archive already
        // exists.
        testsupport::TempDir out;
        const std::string archive = out / "archive.rar";
        const auto run = runCreateRar({"a", "-u", "-ep1", "-m0", "-p", archive, loose}, c.input);
        EXPECT_EQ(run.succeeded(), c.written) << run.standardError;
        EXPECT_EQ(fs::exists(archive), c.written);
        if (c.written) {
            // Extracting shows which password was taken: had the line feed or the next line become
            // part of it, the run would still succeed but this would not.
            EXPECT_TRUE(extractWithUnar(archive, out / "x", password).succeeded());
        } else {
            EXPECT_EQ(run.standardOutput.find("Done"), std::string::npos);
        }
    }
}

// Sorted because a directory iterator's order is unspecified. Lists direct entries alone, so
// changes deeper down do not show.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CreateRar, AFailedRunSaysNoDoneAndLeavesNoArchiveBehind) {
    const std::string existing = dir.write("old.rar", "an archive of before");
    // With -ep1 an item is stored under its last path component, so this folder and the fixture's
    // own would both become "Pack".
    dir.mkdir("other/Pack");
    // The byte E9 opens a three-byte sequence in UTF-8, and the "." after it cannot continue one.
    const std::string latin1 = dir.write("other/caf\xE9.txt", "a name in Latin-1");
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string archive;
        std::string said = "";
    } cases[] = {
        {"a missing item", {pack, dir / "missing"}, dir / "archive.rar"},
        {"a missing folder for the archive", {pack}, dir / "no/such/folder/archive.rar"},
        {"an archive path below a file", {pack}, loose + "/archive.rar"},
        {"an existing archive", {pack}, existing},
        {"an existing folder", {loose}, pack},
        {"two items under one name", {pack, dir / "other/Pack"}, dir / "archive.rar"},
        {"a name that is not UTF-8", {pack, latin1}, dir / "archive.rar", "its name is not UTF-8"},
    };
    for (const bool protect : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (protect ? ", with a password" : ""));
            // Taken anew for each run. As a run must leave the listing unchanged, the cases can
            // share one fixture.
            const auto before = namesIn(dir.path());
            std::vector<std::string> arguments{"a", "-u", "-ep1", "-m0"};
            if (protect) arguments.push_back("-p");
            arguments.push_back(c.archive);
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            const auto run = runCreateRar(arguments, protect ? password + "\n" : "");
            // An archiver that could not start would leave no archive either, so that is ruled out
            // before the exit status is read.
            EXPECT_FALSE(run.launchError);
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_NE(run.standardError, "");
            EXPECT_NE(run.standardError.find(c.said), std::string::npos) << run.standardError;
            EXPECT_EQ(run.standardError.find(password), std::string::npos);
            EXPECT_EQ(namesIn(dir.path()), before);  // no archive and no temporary file
            // The folder being packed is checked as well: in one case its path is given as the
            // archive's, and a temporary file might land inside.
            EXPECT_EQ(namesIn(pack),
                      (std::vector<std::string>{"Fotos \xE6\x97\xA5\xE6\x9C\xAC", "empty", "link", "readme.txt"}));
        }
    }
    // The listings compare names, so an overwritten archive would pass them; its content settles
    // it.
    EXPECT_EQ(fileText(existing), "an archive of before");
}

TEST_F(CreateRar, AWriteThatFailsHalfwayLeavesNoHalfArchive) {
    // The file size limit stops the write after 256 KiB: by SIGXFSZ, or by an error when it is ignored.
    const std::string archive = dir / "archive.rar";
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "signal ignored" : "signal");
        // The shell counts the limit in units of 512 bytes, so 512 units are 262144 bytes, far
        // less than big.bin alone. An ignored signal stays ignored across exec. The first argument
        // after the script becomes $0, here the archiver's path, and "$@" holds the rest.
        const std::string script =
            std::string("ulimit -f 512 && ") + (ignored ? "trap '' XFSZ && " : "") + "exec \"$0\" \"$@\"";
        platform::ProcessOptions options;
        options.standardInput = "";
        const auto run =
            platform::Process::run("/bin/sh", {"-c", script, createRarPath(), "a", "-ep1", archive, pack}, options);
        if (ignored) {
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_NE(run.standardError.find("File too large"), std::string::npos) << run.standardError;
        } else {
            EXPECT_EQ(run.terminationSignal, SIGXFSZ);
        }
        EXPECT_EQ(run.standardOutput, "");
        // Holds for both endings, so the archiver must leave nothing behind even when the signal
        // ends it.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Pack", "loose.txt"}));
    }
}

// As an ordinary user: a folder that user may not write to takes no archive, and a file that user may
// not read, met after the archive was begun, leaves nothing behind.
TEST_F(CreateRar, WhatTheUserMayNotWriteOrReadFailsTheRunCleanly) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the archiver as another user";
    constexpr uid_t nobody = 65534;
    testsupport::TempDir tools, output;
    // The archiver is copied to a folder opened to all, since mkdtemp's mode 0700 would keep the
    // other user from running it.
    fs::permissions(tools.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const std::string archiver = tools / "CreateRAR";
    testsupport::copyExecutable(createRarPath(), archiver);
    const std::string locked = dir.mkdir("locked");
    const std::string unreadable = dir.write("Pack/zz-unreadable", "closed");
    // Ownership changes first, so that the owner bits taken away below are the ones that apply to
    // this user. The user must own the rest as well, to enter the private folder and write the
    // archive there.
    testsupport::chownTree(dir.path(), nobody);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(unreadable, fs::perms::none);

    const struct {
        const char* what;
        std::string archive;
        std::string expected;
    } cases[] = {
        {"a folder the user may not write to", locked + "/archive.rar", "Permission denied"},
        {"a file the user may not read", dir / "archive.rar", "zz-unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = namesIn(dir.path());
        // The output goes to a folder of its own, so that it does not alter the listing compared
        // below.
        const std::string said =
            testsupport::runProgramAs(nobody, archiver, {"a", "-u", "-ep1", "-m0", c.archive, pack}, output / "said");
        EXPECT_NE(said.find(c.expected), std::string::npos) << said;
        EXPECT_EQ(said.find("Done"), std::string::npos) << said;
        EXPECT_NE(said.find("exit 1"), std::string::npos) << said;
        EXPECT_EQ(namesIn(dir.path()), before);
        // Needed besides the listing, which does not look inside subfolders.
        EXPECT_TRUE(fs::is_empty(locked));
    }
}

TEST_F(CreateRar, OnlyFilesFoldersAndLinksAreStoredAndAnArchiveInsideNeverHoldsItself) {
    // Opening a pipe for reading waits for a writer, and there is none here, so an archiver that
    // treated it as a file would hang until the timeout.
    ASSERT_EQ(mkfifo((pack + "/pipe").c_str(), 0600), 0);
    const std::string archive = pack + "/inside.rar";
    const auto run = runCreateRar({"a", "-u", "-ep1", "-m0", archive, pack});
    ASSERT_TRUE(run.succeeded()) << run.standardError;
    EXPECT_EQ(run.standardOutput, "Done\n");
    // Skipping is reported on the error output while the run still counts as a success.
    EXPECT_NE(run.standardError.find("skipped " + pack + "/pipe"), std::string::npos) << run.standardError;

    const ReadArchive read = readWithLibarchive(archive);
    ASSERT_EQ(read.error, "");
    std::vector<std::string> names;
    for (const auto& entry : read.entries) names.push_back(entry.name);
    // Thirteen entries below Pack: readme.txt, empty, link, the Fotos folder with its note, deeper
    // with big.bin, and the six size files.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("Pack/"); }), 13);
    for (const auto& name : names) {
        EXPECT_EQ(name.find("pipe"), std::string::npos);
        EXPECT_EQ(name.find("inside.rar"), std::string::npos);
    }
}

}  // namespace
