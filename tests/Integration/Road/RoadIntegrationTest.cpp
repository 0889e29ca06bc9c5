#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Shared/Messages/HelperProtocol.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::LaunchJobs;
using testing::HasSubstr;
using testing::Not;

constexpr uid_t nobody = 65534;

void copyExecutable(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms(0755));
}

void chownTree(const std::string& path, uid_t uid) {
    ::chown(path.c_str(), uid, uid);
    for (const auto& entry : fs::recursive_directory_iterator(path))
        ::lchown(entry.path().c_str(), uid, uid);
}

// Runs `program` as `uid` with `arguments`; its standard output, or "exit N" on failure.
std::string runAs(uid_t uid, const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& outputFile) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(99);
        ::execv(pointers[0], pointers.data());
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    auto output = platform::FileManager::contentsOfFile(outputFile).value_or("");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "exit " + std::to_string(WEXITSTATUS(status));
    return output;
}

// Whether a process of `uid` that connects to the helper is closed without an answer.
bool refusedAs(uid_t uid, const std::string& socketPath) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(99);
        int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) ::_exit(0);
        const char frame[] = {0, 0, 0, 1, 0};
        (void)::send(socket, frame, sizeof(frame), MSG_NOSIGNAL);
        char answer;
        ::_exit(::read(socket, &answer, 1) <= 0 ? 0 : 1);  // closed unread: refused
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RoadIntegration : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;
        dir_ = new testsupport::TempDir();
        fs::permissions(dir_->path(), fs::perms(0755));
        places_ = new testsupport::RedirectedPlaces(*dir_ / "world");
        fs::create_directories(*dir_ / "world");
        const std::string contents = *dir_ / "Fixture.app/Contents";
        fs::create_directories(contents);
        fs::copy_file(ROAD_APP_INFO, contents + "/Info.plist");
        copyExecutable(ROAD_DRIVER, contents + "/MacOS/Sweepora");
        const std::string xpc = contents + "/XPCServices/SweeporaXPCService.xpc/Contents";
        copyExecutable(ROAD_BROKER, xpc + "/MacOS/SweeporaXPCService");
        fs::copy_file(ROAD_BROKER_INFO, xpc + "/Info.plist");
        copyExecutable(ROAD_HELPER, contents + "/Library/LaunchServices/" ROAD_HELPER_NAME);
        broker_ = xpc + "/MacOS/SweeporaXPCService";
        driver_ = contents + "/MacOS/Sweepora";
        // The privileged half of an install, as pkexec would run it.
        installed_ = platform::Process::run(broker_, {"--install-helper"}).succeeded();
    }
    static void TearDownTestSuite() {
        if (!dir_) return;
        LaunchJobs::stop(ROAD_HELPER_NAME);
        delete places_;
        places_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root";
        ASSERT_TRUE(installed_);
    }

    static inline testsupport::TempDir* dir_ = nullptr;
    static inline testsupport::RedirectedPlaces* places_ = nullptr;
    static inline std::string broker_, driver_;
    static inline bool installed_ = false;
};

TEST_F(RoadIntegration, InstalledHelperIsRootsAndNamesTheBrokerAsItsClient) {
    EXPECT_TRUE(LaunchJobs::isRunning(ROAD_HELPER_NAME));
    auto requirement = LaunchJobs::clientRequirement(ROAD_HELPER_NAME);
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->executablePath, broker_);
    struct stat info{};
    ASSERT_EQ(::stat(LaunchJobs::installedPath(ROAD_HELPER_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_mode & 022, 0u);
}

TEST_F(RoadIntegration, UserCleanRemovesWhatTheUserMayInProcessAndTheRestThroughTheHelper) {
    // The broker of user 65534 finds the helper current, so it installs nothing.
    const std::string home = *dir_ / "world/home/nobody";
    fs::create_directories(home + "/.config");
    platform::PropertyList::writeFile(home + "/.config/com.velmora.Sweepora.XPCService.plist",
                                      platform::PlistValue::Dictionary{{"com.velmora.SweeporaHelperTool", "1.0"}});
    chownTree(home, nobody);

    const std::string data = *dir_ / "data";
    const auto userFile = dir_->write("data/user/cache.bin", "u");
    const auto userTree = dir_->write("data/user/tree/x", "x");
    chownTree(data + "/user", nobody);
    const auto rootFile = dir_->write("data/root/root.log", "r");
    const auto outside = dir_->write("outside/keep", "precious");
    dir_->write("data/root/tree/inner", "i");
    fs::create_symlink(outside, data + "/root/tree/link");
    fs::create_directory_symlink(*dir_ / "outside", data + "/root/tree/dirlink");
    const auto rootTree = data + "/root/tree";
    const auto missing = data + "/root/missing";
    const auto unticked = dir_->write("data/root/unticked", "stay");

    auto output = runAs(nobody, driver_, {userFile, data + "/user/tree", rootFile, rootTree, missing, "--unticked", unticked},
                        *dir_ / "driver.out");

    EXPECT_THAT(output, HasSubstr("allFinish"));
    EXPECT_THAT(output, Not(HasSubstr("exit")));
    for (const auto& gone : {userFile, userTree, rootFile, rootTree}) EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    EXPECT_EQ(platform::FileManager::contentsOfFile(outside).value_or(""), "precious");
    EXPECT_TRUE(fs::exists(unticked));
    // In-process removals are reported; the helper's are not.
    EXPECT_THAT(output, HasSubstr("progress file://" + userFile));
    EXPECT_THAT(output, Not(HasSubstr("progress file://" + rootFile)));
    // The missing path was answered with a failure and stays; the model is renumbered.
    EXPECT_THAT(output, HasSubstr("kept 0 " + missing + "\nkept 1 " + unticked + "\nallFinish"));
}

TEST_F(RoadIntegration, HelperRefusesEveryProcessButTheInstalledBroker) {
    const auto socketPath = LaunchJobs::socketPath(ROAD_HELPER_NAME);
    EXPECT_TRUE(refusedAs(0, socketPath));       // root, but another program
    EXPECT_TRUE(refusedAs(nobody, socketPath));  // another user
    EXPECT_TRUE(LaunchJobs::isRunning(ROAD_HELPER_NAME));
}

TEST_F(RoadIntegration, BrokerRefusesAProcessThatIsNotItsApplication) {
    auto connection = platform::ServiceLauncher::launch(broker_);
    ASSERT_TRUE(connection);
    connection->setRemoteObjectInterface(sweepora::XPCServiceProtocol::interface());
    connection->resume();
    std::promise<bool> answered;
    connection->remoteObjectProxyWithErrorHandler([&](const platform::XPCError&) { answered.set_value(false); })
        ->call(sweepora::XPCServiceProtocol::bundledHelperVersionMethod, {},
               [&](platform::XPCValue::Array&) { answered.set_value(true); });
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(future.get());
}

}  // namespace
