#include "HelperTool/Operations/PrivilegedDelete.h"

#include "RunFixture.h"

#include "Platform/Dispatch/ManualClock.h"
#include "Platform/Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace sweepora {
namespace {

using platform::FileManager;
using fakes::RecordingSink;
using namespace std::chrono_literals;

class PrivilegedDeleteTest : public fakes::RunFixture {
protected:
    void run(const Folders& request, std::int64_t moduleIndex = 3) {
        PrivilegedDelete(limits()).deleteItems(request, sink, moduleIndex);
    }
};

TEST_F(PrivilegedDeleteTest, RemovesEntriesInKeyOrderAndAnswersEachWithItsIndices) {
    dir.write("b/inner/file", "abc");
    std::string item = dir.write("a.log", "12345");
    std::string child = dir.write("c.txt", "x");
    std::string wide = dir.write("d.txt");
    run({{dir / "b", {0, 1}}, {item, {0, 2}}, {child, {1, 0, 4}}, {wide, {2, 3, 4, 5}}});

    using Call = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(sink->processedCalls(),
              (std::vector<Call>{{item, 5}, {dir / "b", 0}, {child, 1}, {wide, 0}}));
    EXPECT_EQ(sink->moduleIndices(), (std::vector<std::int64_t>{3, 3, 3, 3}));
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->moduleIndex, 3);
    EXPECT_EQ(answer->folders, (Folders{{dir / "b", {0, 1, 1}},
                                        {item, {0, 2, 1}},
                                        {child, {1, 0, 4, 1}},
                                        {wide, {2, 3, 4, 1}}}));
    for (const std::string& path : {dir / "b", item, child, wide}) EXPECT_FALSE(FileManager::fileExists(path));
}

TEST_F(PrivilegedDeleteTest, EmptyRequestAnswersTrueAtOnce) {
    run({});
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_TRUE(answer->folders.empty());
}

TEST_F(PrivilegedDeleteTest, FailedEntriesAreNotReportedAsRemoved) {
    std::string file = dir.write("tree/file");
    run({{dir / "tree", {0, 0}}, {file, {0, 1}}, {dir / "missing", {0, 2}}, {"file:///%zz", {0, 3}}});

    EXPECT_EQ(sink->processedCalls().size(), 1u);
    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders.at(dir / "tree"), (std::vector<std::int64_t>{0, 0, 1}));
    EXPECT_NE(answer->folders.at(file).back(), 1);
    EXPECT_EQ(answer->folders.at(dir / "missing"), (std::vector<std::int64_t>{0, 2, 4}));
    EXPECT_EQ(answer->folders.at("file:///%zz"), (std::vector<std::int64_t>{0, 3, 4}));
}

TEST_F(PrivilegedDeleteTest, PlainKeysAreNeverPercentDecoded) {
    std::string encoded = dir.write("a%2Fb", "encoded name");
    std::string decoded = dir.write("a/b", "must stay");
    std::string url = dir.write("My File.txt");
    run({{encoded, {0, 0}}, {"file://" + dir.path() + "/My%20File.txt", {0, 1}}});

    EXPECT_FALSE(FileManager::fileExists(encoded));
    EXPECT_TRUE(FileManager::fileExists(decoded));
    EXPECT_FALSE(FileManager::fileExists(url));
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
}

TEST_F(PrivilegedDeleteTest, NeverFollowsSymbolicLinks) {
    std::string outside = dir.write("outside/keep", "precious");
    dir.mkdir("tree");
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "top-link").c_str()), 0);
    run({{dir / "tree", {0, 0}}, {dir / "top-link", {0, 1}}});

    EXPECT_FALSE(FileManager::fileExists(dir / "tree"));
    EXPECT_FALSE(FileManager::fileExists(dir / "top-link"));
    EXPECT_EQ(FileManager::contentsOfFile(outside), "precious");
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
}

TEST_F(PrivilegedDeleteTest, StopFlagAnswersEveryEntryNotYetReached) {
    std::vector<std::string> paths;
    for (const char* name : {"1", "2", "3", "4", "5"}) paths.push_back(dir.write(name));
    sink->onProcessed = [&](const std::string& path) {
        if (path == paths[2]) stop = true;
    };
    run({{paths[0], {0, 0}}, {paths[1], {0, 1}}, {paths[2], {0, 2}}, {paths[3], {0, 3, 1}}, {paths[4], {0, 4}}});

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders.at(paths[2]), (std::vector<std::int64_t>{0, 2, 1}));
    EXPECT_EQ(answer->folders.at(paths[3]), (std::vector<std::int64_t>{0, 3, 1, 7}));
    EXPECT_EQ(answer->folders.at(paths[4]), (std::vector<std::int64_t>{0, 4, 7}));
    EXPECT_TRUE(FileManager::fileExists(paths[3]));
    EXPECT_TRUE(FileManager::fileExists(paths[4]));
}

TEST_F(PrivilegedDeleteTest, CountdownGuardsProgressNotTheWholeRequest) {
    std::vector<std::string> paths;
    Folders request;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(dir.write("f" + std::to_string(i)));
        request[paths.back()] = {0, i};
    }
    // Each entry takes 15 seconds: 60 in all, yet the run keeps making progress.
    sink->onProcessed = [&](const std::string&) { clock->advance(15s); };
    run(request);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(sink->processedCalls().size(), 4u);
}

TEST_F(PrivilegedDeleteTest, StalledRunIsAnsweredOverTimeAndRemovesNothingMore) {
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"}) paths.push_back(dir.write(name));
    sink->onProcessed = [&](const std::string& path) {
        if (path == paths[0]) clock->advance(25s);
    };
    run({{paths[0], {0, 0}}, {paths[1], {0, 1}}, {paths[2], {1, 2, 3}}});
    stop = true;  // a later stop sends nothing more
    clock->advance(60s);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->result);
    EXPECT_EQ(answer->folders, (Folders{{paths[0], {0, 0, 1}}, {paths[1], {0, 1, 2}}, {paths[2], {1, 2, 3, 2}}}));
    EXPECT_EQ(sink->processedCalls().size(), 1u);
    EXPECT_TRUE(FileManager::fileExists(paths[1]));
    EXPECT_TRUE(FileManager::fileExists(paths[2]));
}

TEST_F(PrivilegedDeleteTest, WorksWithoutProgressReceiver) {
    std::string file = dir.write("gone");
    PrivilegedDelete({20, clock, &stop}).deleteItems({{file, {0, 0}}}, nullptr, 0);
    EXPECT_FALSE(FileManager::fileExists(file));
}

TEST_F(PrivilegedDeleteTest, EntryTheCallerMayNotDeleteIsRefused) {
    std::string file = dir.write("protected/file");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir / "protected").c_str(), 0755), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        auto childSink = std::make_shared<RecordingSink>();
        PrivilegedDelete({20, std::make_shared<platform::ManualClock>(), nullptr})
            .deleteItems({{file, {0, 0}}}, childSink, 0);
        auto answer = childSink->onlyAnswer();
        bool refused = answer && !answer->result && answer->folders.at(file) == std::vector<std::int64_t>{0, 0, 3} &&
                       childSink->processedCalls().empty();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(FileManager::fileExists(file));
}

}  // namespace
}  // namespace sweepora
