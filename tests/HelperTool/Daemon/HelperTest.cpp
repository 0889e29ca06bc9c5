#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HelperTool/Daemon/Helper.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/System/FolderContents.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/XPC/Socket.h"
#include "tests/HelperTool/Operations/ScratchMount.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::LaunchJobs;
using sweepora::DeleteFilesProgressProtocol;
using sweepora::Folders;
using sweepora::HelperProtocol;
using testing::ElementsAre;

constexpr const char* label = "com.test.Sweepora.HelperTool";

// The callbacks of one request, and a bounded wait for its end.
class Answers : public DeleteFilesProgressProtocol {
public:
    void processed(const std::string& url, std::int64_t, std::int64_t) override {
        std::lock_guard lock(mutex_);
        processedPaths.push_back(url);
        changed_.notify_all();
    }
    void finished(bool result, const Folders& folders, std::int64_t) override {
        std::lock_guard lock(mutex_);
        finishes.emplace_back(result, folders);
        changed_.notify_all();
    }
    void installFail(const std::string&, std::int64_t) override {}
    bool waitForFinish() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return !finishes.empty(); });
    }
    bool waitForProcessed() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return !processedPaths.empty(); });
    }

    std::vector<std::string> processedPaths;
    std::vector<std::pair<bool, Folders>> finishes;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

class HelperTest : public testing::Test {
protected:
    void SetUp() override {
        const auto self = platform::ServiceLauncher::currentExecutable();
        if (::geteuid() != 0 || !platform::FileSecurity::isRootControlled(self))
            GTEST_SKIP() << "needs root and a root-owned test executable";
        places.emplace(dir / "world");
        fs::create_directories(fs::path(LaunchJobs::jobFilePath(label)).parent_path());
        platform::PropertyList::writeFile(
            LaunchJobs::jobFilePath(label),
            platform::PlistValue::Dictionary{{"AuthorizedClient", platform::PlistValue::Dictionary{{"ExecutablePath", self}}}});
        fs::create_directories(platform::Locations::helperSocketFolder());
        std::string error;
        sweepora::HelperSettings settings;
        settings.ntfs.copyTimeout = copyTimeout;
        helper = sweepora::Helper::make({label, "1.0"}, settings, &error);
        ASSERT_TRUE(helper) << error;
        helper->listener()->resume();
    }
    void TearDown() override {
        if (helper) helper->listener()->invalidate();
        platform::ProgramPaths::restore("rsync");
        places.reset();
    }

    static std::shared_ptr<platform::Connection> connect() {
        auto connection = platform::Connection::connectTo(LaunchJobs::socketPath(label));
        connection->setRemoteObjectInterface(HelperProtocol::interface());
        connection->resume();
        return connection;
    }
    // Sends one request on `connection`, a delete's entries with what a scan sees of them now; `over`
    // is set when its call is answered.
    static std::shared_ptr<Answers> send(const std::shared_ptr<platform::Connection>& connection, const Folders& folders,
                                         std::int64_t type, std::shared_ptr<std::promise<void>> over,
                                         bool scannedNow = true) {
        auto answers = std::make_shared<Answers>();
        auto progress = DeleteFilesProgressProtocol::exportObject([answers](std::uint64_t) { return answers; });
        connection->remoteObjectProxyWithErrorHandler([over](const platform::XPCError&) { over->set_value(); })
            ->call(HelperProtocol::operationMethod,
                   {sweepora::foldersValue(scannedNow && type == static_cast<std::int64_t>(sweepora::OperationType::deleteItems)
                                                        ? testsupport::asScanned(folders) : folders),
                    platform::XPCValue::object(progress), type, std::int64_t{6}},
                   [over](platform::XPCValue::Array&) { over->set_value(); });
        return answers;
    }
    // One request on `connection`, or on a fresh one as the broker makes it, waited for.
    std::shared_ptr<Answers> request(const Folders& folders, std::int64_t type,
                                     std::shared_ptr<platform::Connection> on = nullptr) {
        auto connection = on ? on : connect();
        auto over = std::make_shared<std::promise<void>>();
        auto answers = send(connection, folders, type, over);
        EXPECT_EQ(over->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        if (!on) connection->invalidate();
        return answers;
    }
    // A copy onto the NTFS mount point, by a stand-in for rsync that records its pid in `pidFile`
    // and runs for longer than any wait of the tests.
    std::shared_ptr<std::promise<void>> startCopy(const std::shared_ptr<platform::Connection>& connection,
                                                  const std::string& pidFile) {
        const std::string rsync = dir.write("bin/rsync", "#!/bin/sh\necho $$ > " + pidFile + "\nexec sleep 600\n");
        ::chmod(rsync.c_str(), 0755);
        platform::ProgramPaths::replace("rsync", rsync);
        auto over = std::make_shared<std::promise<void>>();
        send(connection, {{dir.write("report.doc", "data"), {0, 0}}}, 129, over);
        return over;
    }

    // Whether some process holds `path` open within a generous while.
    static bool heldOpen(const std::string& path) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            std::error_code error;
            for (const auto& fd : fs::directory_iterator("/proc/self/fd", error))
                if (fs::read_symlink(fd.path(), error) == path) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // A delete that takes a while: a file first, whose removal tells the run has begun, then a
    // folder of many files.
    Folders longDelete() {
        const std::string folder = dir.mkdir("long/many");
        for (int i = 0; i < 30000; ++i)
            ::close(::open((folder + "/" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        return {{dir.write("long/first", "x"), {0, 0}}, {folder, {0, 1}}};
    }

    testsupport::TempDir dir;
    std::optional<testsupport::RedirectedPlaces> places;
    std::shared_ptr<sweepora::Helper> helper;
    std::chrono::seconds copyTimeout{2};  // the helper's, set before SetUp
};

TEST_F(HelperTest, DeletesThroughItsListenerAndAnswersUnknownCodes) {
    const auto file = dir.write("junk/file", "x");
    auto answers = request({{file, {0, 3}}}, 1);
    ASSERT_EQ(answers->finishes.size(), 1u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_THAT(answers->processedPaths, ElementsAre(file));
    EXPECT_EQ(answers->finishes[0], (std::pair<bool, Folders>{true, {{file, {0, 3, 1}}}}));

    for (std::int64_t code : {0, 3, -3, -12}) {
        auto unknown = request({{file, {0, 3}}}, code);
        EXPECT_EQ(unknown->finishes, (std::vector<std::pair<bool, Folders>>{{false, {}}})) << code;
    }
}

// A stop holds the deletes of its own connection until a start; a request on any other
// connection, another user's broker among them, goes on.
TEST_F(HelperTest, AStopHoldsOnlyTheRequestsOfItsOwnConnection) {
    const auto kept = dir.write("junk/kept", "x"), other = dir.write("junk/other", "x");
    auto stopping = connect();
    request({}, -1, stopping);
    EXPECT_EQ(request({{kept, {1, 2}}}, 1, stopping)->finishes.at(0),
              (std::pair<bool, Folders>{false, {{kept, {1, 2, 7}}}}));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(request({{other, {1, 2}}}, 1)->finishes.at(0).first, true);
    EXPECT_FALSE(fs::exists(other));
    request({}, -2, stopping);
    EXPECT_EQ(request({{kept, {1, 2}}}, 1, stopping)->finishes.at(0).first, true);
    EXPECT_FALSE(fs::exists(kept));
    stopping->invalidate();
}

// One user's broker may hold several connections; a request on each would add up on root's
// processors. The second delete waits until the first is over.
TEST_F(HelperTest, OneUsersDeletesOnSeveralConnectionsTakeTurns) {
    const Folders first = longDelete();
    const auto later = dir.write("junk/later", "x");
    auto running = connect();
    auto firstOver = std::make_shared<std::promise<void>>();
    auto firstAnswers = send(running, first, 1, firstOver);
    ASSERT_TRUE(firstAnswers->waitForProcessed());

    auto laterAnswers = request({{later, {1, 0}}}, 1);
    ASSERT_EQ(laterAnswers->finishes.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "long/many")) << "the later delete ran beside the first";
    EXPECT_EQ(firstOver->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(firstAnswers->finishes.at(0).first, true);
    running->invalidate();
}

// A stop sent on the connection of a running delete reaches it: a copy whose key tells a sparse
// file of 8 TiB, which its check would read for an hour, ends soon after, answered as stopped, and
// so does the request waiting behind it. A request past that one is refused rather than held.
TEST_F(HelperTest, AStopReachesTheRequestRunningOnItsConnection) {
    const std::string copy = dir.mkdir("copy"), big = dir.write("copy/big", "b");
    const auto key = platform::FolderContents::key(copy);
    ASSERT_TRUE(key);
    const std::string oneByte = key->substr(0, key->find(' ')) + " 1 ";
    ASSERT_TRUE(key->starts_with(oneByte));
    constexpr std::int64_t length = std::int64_t{8} << 40;
    const std::string forged = key->substr(0, key->find(' ')) + " " + std::to_string(length) + key->substr(oneByte.size() - 1);
    ASSERT_EQ(::truncate(big.c_str(), length), 0);
    const Folders forgedCopy{{copy, testsupport::scannedValue({0, 0}, copy, forged)}};
    auto connection = connect();
    auto over = std::make_shared<std::promise<void>>();
    auto answers = send(connection, forgedCopy, 1, over, false);
    // Its walk has begun once the helper holds the copy's file open.
    ASSERT_TRUE(heldOpen(big)) << "the check never read the copy";

    const std::string waiting = dir.write("junk/waiting", "x");
    auto waitingOver = std::make_shared<std::promise<void>>();
    auto waitingAnswers = send(connection, {{waiting, {1, 0}}}, 1, waitingOver);
    EXPECT_EQ(request({{waiting, {1, 1}}}, 1, connection)->finishes,
              (std::vector<std::pair<bool, Folders>>{{false, {}}}));

    request({}, -1, connection);
    EXPECT_EQ(over->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(waitingOver->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    connection->invalidate();
    const auto stopped = static_cast<std::int64_t>(sweepora::ErrorKind::stop);
    ASSERT_EQ(answers->finishes.size(), 1u);
    EXPECT_EQ(answers->finishes[0].second, (Folders{{copy, {0, 0, stopped}}}));
    EXPECT_TRUE(fs::exists(big));
    ASSERT_EQ(waitingAnswers->finishes.size(), 1u);
    EXPECT_EQ(waitingAnswers->finishes[0].second, (Folders{{waiting, {1, 0, stopped}}}));
    EXPECT_TRUE(fs::exists(waiting));
}

// Nobody hears a delete whose connection closed: it stops inside the folder it is emptying, and
// the requester's next delete goes at once.
TEST_F(HelperTest, ADeleteWhoseConnectionClosesStopsWhereItIs) {
    const Folders first = longDelete();
    auto leaving = connect();
    auto answers = send(leaving, first, 1, std::make_shared<std::promise<void>>());
    ASSERT_TRUE(answers->waitForProcessed());
    leaving->invalidate();

    const auto next = dir.write("junk/next", "x");
    EXPECT_EQ(request({{next, {1, 0}}}, 1)->finishes.at(0).first, true);
    EXPECT_FALSE(fs::exists(next));
    EXPECT_TRUE(fs::exists(dir / "long/many")) << "the delete went on for nobody";
    EXPECT_TRUE(answers->finishes.empty());
}

class HelperCopyTest : public HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(platform::Locations::ntfsMountPoint());
        volume.emplace(platform::Locations::ntfsMountPoint());
        ASSERT_TRUE(volume->mounted());
    }
    void TearDown() override {
        volume.reset();
        HelperTest::TearDown();
    }
    // The process recorded in `pidFile` once it runs, within a generous while; 0 otherwise.
    static pid_t started(const std::string& pidFile) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pid_t pid = 0;
        while (!pid && std::chrono::steady_clock::now() < until) {
            pid = static_cast<pid_t>(std::atoi(platform::FileManager::contentsOfFile(pidFile).value_or("0").c_str()));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pid;
    }
    // Whether the process `pid` (none when 0) ends within a generous while, far less than it would
    // run by itself; it is ended when it does not.
    static bool ends(pid_t pid) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid > 0 && std::chrono::steady_clock::now() < until) {
            if (::kill(pid, 0) != 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid > 0) ::kill(pid, SIGKILL);
        return false;
    }

    std::optional<sweepora::fakes::ScratchMount> volume;
};

// The same with a copy deadline that no wait of the tests reaches.
class HelperCopyWithoutDeadlineTest : public HelperCopyTest {
protected:
    HelperCopyWithoutDeadlineTest() { copyTimeout = std::chrono::hours(1); }
};

// A copy that never ends holds a thread and a descriptor of the helper: it is given up at its
// deadline, its requester still there, and answered.
TEST_F(HelperCopyTest, ACopyEndsAtItsDeadline) {
    auto connection = connect();
    auto timedOut = startCopy(connection, dir / "timed.pid");
    EXPECT_TRUE(ends(started(dir / "timed.pid")));
    EXPECT_EQ(timedOut->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    connection->invalidate();
}

// ... and as soon as its requester goes, long before any deadline.
TEST_F(HelperCopyWithoutDeadlineTest, ACopyEndsWhenItsPeerLeaves) {
    auto connection = connect();
    auto abandoned = startCopy(connection, dir / "abandoned.pid");
    const pid_t copying = started(dir / "abandoned.pid");
    ASSERT_GT(copying, 0) << "the copy never ran";
    connection->invalidate();
    EXPECT_TRUE(ends(copying));
}

TEST_F(HelperTest, MalformedAndOversizedMessagesLeaveItAnswering) {
    for (const std::string& bytes : {std::string("\x00\x00\x00\x05garbage", 11), std::string("\x7f\xff\xff\xff", 4)}) {
        std::string why;
        int socket = platform::xpcsocket::connectTo(LaunchJobs::socketPath(label), why);
        ASSERT_GE(socket, 0) << why;
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char answer;
        EXPECT_LE(::recv(socket, &answer, 1, 0), 0);  // closed on the bad frame
        platform::xpcsocket::close(socket);
    }
    const auto file = dir.write("junk/after", "x");
    EXPECT_EQ(request({{file, {0, 0}}}, 1)->finishes.at(0).first, true);
}

TEST_F(HelperTest, UninstallStopsAtTheFirstFileItCannotRemove) {
    const std::string executable = LaunchJobs::installedPath(label), jobFile = LaunchJobs::jobFilePath(label);
    ASSERT_FALSE(fs::exists(executable));
    testing::internal::CaptureStdout();
    helper->uninstall();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error in uninstalling helper tool\n");
    EXPECT_TRUE(fs::exists(jobFile));

    fs::create_directories(fs::path(executable).parent_path());
    dir.write(fs::relative(executable, dir.path()).string(), "helper");
    ASSERT_EQ(LaunchJobs::writeSystemdUnits(label), "");
    testing::internal::CaptureStdout();
    helper->uninstall();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(fs::exists(executable));
    EXPECT_FALSE(fs::exists(jobFile));
    EXPECT_FALSE(fs::exists(LaunchJobs::socketUnitPath(label)));
    EXPECT_FALSE(fs::exists(LaunchJobs::serviceUnitPath(label)));
}

}  // namespace
