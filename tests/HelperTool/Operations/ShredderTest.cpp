#include "HelperTool/Operations/Shredder.h"

#include "RunFixture.h"
#include "tests/Support/ScannedDeleteEntry.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/FileShredder.h"
#include "Platform/System/LoginAccounts.h"
#include "Platform/System/RootGate.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <utility>
#include <unistd.h>

namespace sweepora {
namespace {

using platform::FileManager;
using fakes::RecordingSink;
using testsupport::asScanned;

// What the file's inode holds now, read through a descriptor opened before the shred.
std::string contentsOf(int fd) {
    std::string data;
    char buffer[65536];
    for (off_t offset = 0;;) {
        ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got <= 0) return data;
        data.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

class ShredderTest : public fakes::RunFixture {
protected:
    Requester requester{0, 0};

    // Sends the request as the application lists it, with what it saw of each file.
    void shred(const Folders& request) { shredAsSent(asScanned(request)); }
    void shredAsSent(const Folders& request) { Shredder(limits()).shred(request, sink, 0, platform::RootGate(requester.uid)); }
};

TEST_F(ShredderTest, OverwritesInPlaceSyncsAndRemoves) {
    const std::size_t sizes[] = {0, 1, platform::FileShredder::blockSize, platform::FileShredder::blockSize + 1};
    Folders request;
    std::vector<std::pair<int, std::string>> opened;
    for (std::size_t size : sizes) {
        std::string original(size, 'A');
        std::string path = dir.write("file" + std::to_string(size), original);
        opened.emplace_back(::open(path.c_str(), O_RDONLY), original);
        request[path] = {0, 2};
    }
    shred(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    for (const auto& [path, value] : answer->folders) {
        EXPECT_EQ(value, (std::vector<std::int64_t>{0, 1})) << path;
        EXPECT_FALSE(FileManager::fileExists(path));
    }
    for (auto& [fd, original] : opened) {
        std::string now = contentsOf(fd);
        EXPECT_EQ(now.size(), original.size());
        if (original.size() > 16) {
            EXPECT_EQ(now.find(std::string(16, 'A')), std::string::npos);
        }
        ::close(fd);
    }
    ASSERT_EQ(sink->processedCalls().size(), 4u);
    EXPECT_EQ(sink->processedCalls()[3].second, static_cast<std::int64_t>(platform::FileShredder::blockSize + 1));
}

TEST_F(ShredderTest, RefusedFilesAreLeftUntouched) {
    std::string target = dir.write("target", "keep me");
    std::string linked = dir.write("linked", "two names");
    ASSERT_EQ(::link(linked.c_str(), (dir / "second-name").c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link").c_str()), 0);
    dir.mkdir("folder");
    shred({{dir / "link", {0, 2}}, {linked, {0, 2}}, {dir / "folder", {0, 2}}, {dir / "missing", {0, 2}}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    for (const auto& [path, value] : answer->folders) EXPECT_EQ(value, (std::vector<std::int64_t>{0, 5})) << path;
    EXPECT_TRUE(sink->processedCalls().empty());
    EXPECT_EQ(FileManager::contentsOfFile(target), "keep me");
    EXPECT_TRUE(FileManager::resourceValues(dir / "link")->isSymbolicLink);
    EXPECT_EQ(FileManager::contentsOfFile(linked), "two names");
    EXPECT_TRUE(FileManager::isDirectory(dir / "folder"));
    EXPECT_FALSE(FileManager::fileExists(dir / "missing"));
}

TEST_F(ShredderTest, FileURLKeyIsShreddedAndReportedAsGiven) {
    std::string path = dir.write("My File.txt", "secret");
    std::string key = "file://" + dir.path() + "/My%20File.txt";
    shred({{key, {0, 2}}});

    EXPECT_FALSE(FileManager::fileExists(path));
    using Call = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(sink->processedCalls(), (std::vector<Call>{{key, 6}}));
}

// Bytes appended while the overwrite runs are overwritten too before the file goes.
TEST(FileShredderTest, OverwritesWhatIsAppendedMeanwhile) {
    testsupport::TempDir dir;
    std::string path = dir.write("growing", std::string(10, 'A'));
    int reader = ::open(path.c_str(), O_RDONLY);
    int writer = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    const std::string tail = "SECRET-TAIL";
    bool appended = false;
    platform::FileShredder::Hooks hooks{{}, [&] {
        if (!std::exchange(appended, true)) {
            ASSERT_EQ(::write(writer, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        }
    }};
    platform::FileShredder::Outcome outcome = platform::FileShredder::shred(path, testsupport::identityOf(path), hooks);

    EXPECT_EQ(outcome.status, platform::FileShredder::Status::shredded);
    EXPECT_EQ(outcome.size, 21);
    std::string now = contentsOf(reader);
    EXPECT_EQ(now.size(), 21u);
    EXPECT_EQ(now.find(tail), std::string::npos);
    ::close(reader);
    ::close(writer);
}

TEST_F(ShredderTest, StopFlagTouchesNoFile) {
    std::string path = dir.write("kept", "data");
    stop = true;
    shred({{path, {0, 2}}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders.at(path), (std::vector<std::int64_t>{0, 7}));
    EXPECT_EQ(FileManager::contentsOfFile(path), "data");
}

// For one requester, root shreds only her files as her listing saw them: another person's file she
// may only read stays whole, in a shared folder she shreds too, and so do a file rewritten since the
// listing and one sent without what the listing saw.
TEST_F(ShredderTest, RootShredsForTheRequesterOnlyHerFilesAsListed) {
    constexpr uid_t person = 61000, other = 61001;
    requester = {person, person};
    const auto own = [](const std::string& path, uid_t owner, mode_t mode) {
        ASSERT_EQ(::chown(path.c_str(), owner, owner), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    };
    const std::string mine = dir.write("shared/mine", "mine"), theirs = dir.write("shared/theirs", "theirs"),
                      deep = dir.write("shared/inner/theirs", "theirs"), rewritten = dir.write("shared/rewritten", "old"),
                      unlisted = dir.write("shared/unlisted", "kept");
    for (const std::string& file : {mine, rewritten, unlisted}) own(file, person, 0644);
    for (const std::string& file : {theirs, deep}) own(file, other, 0644);
    own(dir / "shared", person, 0777);
    own(dir / "shared/inner", person, 0777);
    // What the file manager sends for the folder: every regular file, each as it listed it.
    Folders request = asScanned({{mine, {0, 2}}, {theirs, {0, 2}}, {deep, {0, 2}}, {rewritten, {0, 2}}});
    request[unlisted] = {0, 2};
    std::ofstream(rewritten) << "new";  // in place: the same inode
    shredAsSent(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    const auto code = [](ErrorKind kind) { return std::vector<std::int64_t>{0, static_cast<std::int64_t>(kind)}; };
    EXPECT_EQ(answer->folders, (Folders{{mine, code(ErrorKind::success)},
                                        {theirs, code(ErrorKind::anotherUsers)},
                                        {deep, code(ErrorKind::anotherUsers)},
                                        {rewritten, code(ErrorKind::changed)},
                                        {unlisted, code(ErrorKind::shredFail)}}));
    EXPECT_FALSE(FileManager::fileExists(mine));
    EXPECT_EQ(FileManager::contentsOfFile(theirs), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(deep), "theirs");
    EXPECT_EQ(FileManager::contentsOfFile(rewritten), "new");
    EXPECT_EQ(FileManager::contentsOfFile(unlisted), "kept");
}

// Another user who may write the shared folder, between the listing and the shred, exchanges the
// listed file's name with her own file of its length and times, and puts a file of another
// person's (a system account's, nobody's, root's) at the name of a listed one she removed: root
// overwrites none of them, and the person's file, now at her name, stays whole too.
TEST_F(ShredderTest, AFileExchangedOrPutAtAListedNameAfterTheListingStaysWhole) {
    constexpr uid_t person = 61000, other = 61001;
    requester = {person, person};
    const std::string shared = dir.mkdir("shared"), mine = dir.write("shared/mine", "mine"),
                      hers = dir.write("hers", "hers");
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chown(mine.c_str(), person, person), 0);
    ASSERT_EQ(::chown(hers.c_str(), other, other), 0);
    struct stat listed {};
    ASSERT_EQ(::stat(mine.c_str(), &listed), 0);
    const struct timespec times[2] = {listed.st_atim, listed.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, hers.c_str(), times, 0), 0);
    const std::vector<uid_t> owners{990, platform::LoginAccounts::nobody, 0};
    Folders request = asScanned({{mine, {0, 2}}});
    for (const uid_t owner : owners) {
        const std::string name = shared + "/" + std::to_string(owner);
        dir.write("shared/" + std::to_string(owner), "listed");
        request[name] = asScanned({{name, {0, 2}}}).at(name);
        ASSERT_EQ(::unlink(name.c_str()), 0);
        dir.write("shared/" + std::to_string(owner), "theirs");
        ASSERT_EQ(::chown(name.c_str(), owner, owner), 0);
    }
    ASSERT_EQ(::renameat2(AT_FDCWD, hers.c_str(), AT_FDCWD, mine.c_str(), RENAME_EXCHANGE), 0);
    shredAsSent(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    for (const auto& [path, value] : answer->folders)
        EXPECT_EQ(value, (std::vector<std::int64_t>{0, static_cast<std::int64_t>(ErrorKind::changed)})) << path;
    EXPECT_EQ(FileManager::contentsOfFile(mine), "hers");
    EXPECT_EQ(FileManager::contentsOfFile(hers), "mine");
    for (const uid_t owner : owners) EXPECT_EQ(FileManager::contentsOfFile(shared + "/" + std::to_string(owner)), "theirs");
}

}  // namespace
}  // namespace sweepora
