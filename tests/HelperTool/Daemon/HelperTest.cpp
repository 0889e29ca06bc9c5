#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HelperTool/Daemon/Helper.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/XPC/Socket.h"
#include "tests/Support/RedirectedPlaces.h"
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
        helper = sweepora::Helper::make({label, "1.0"}, {}, &error);
        ASSERT_TRUE(helper) << error;
        helper->listener()->resume();
    }
    void TearDown() override {
        if (helper) helper->listener()->invalidate();
        places.reset();
    }

    // One request on a fresh connection, as the broker makes it.
    std::shared_ptr<Answers> request(const Folders& folders, std::int64_t type) {
        auto answers = std::make_shared<Answers>();
        auto connection = platform::Connection::connectTo(LaunchJobs::socketPath(label));
        connection->setRemoteObjectInterface(HelperProtocol::interface());
        connection->resume();
        std::promise<void> over;
        auto progress = DeleteFilesProgressProtocol::exportObject([answers](std::uint64_t) { return answers; });
        connection->remoteObjectProxyWithErrorHandler([&](const platform::XPCError&) { over.set_value(); })
            ->call(HelperProtocol::operationMethod,
                   {sweepora::foldersValue(folders), platform::XPCValue::object(progress), type, std::int64_t{6}},
                   [&](platform::XPCValue::Array&) { over.set_value(); });
        EXPECT_EQ(over.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        connection->invalidate();
        return answers;
    }

    testsupport::TempDir dir;
    std::optional<testsupport::RedirectedPlaces> places;
    std::shared_ptr<sweepora::Helper> helper;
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

TEST_F(HelperTest, StopMarksEveryDeleteEntryUntilStart) {
    const auto file = dir.write("junk/kept", "x");
    request({}, -1);
    auto stopped = request({{file, {1, 2}}}, 1);
    EXPECT_EQ(stopped->finishes.at(0), (std::pair<bool, Folders>{false, {{file, {1, 2, 7}}}}));
    EXPECT_TRUE(fs::exists(file));
    request({}, -2);
    auto removed = request({{file, {1, 2}}}, 1);
    EXPECT_EQ(removed->finishes.at(0).first, true);
    EXPECT_FALSE(fs::exists(file));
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
