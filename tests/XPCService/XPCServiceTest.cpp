#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/XPC/Listener.h"
#include "Shared/Messages/HelperProtocol.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "XPCService/Broker/HelperClient.h"
#include "XPCService/Broker/XPCService.h"
#include "tests/Support/TempDir.h"

namespace {

using sweepora::DeleteFilesProgressProtocol;
using sweepora::HelperClient;
using sweepora::Folders;
using sweepora::HelperInstallError;
using sweepora::HelperProtocol;
using sweepora::XPCService;
using testing::ElementsAre;

// Lines written from other queues, and a bounded wait for them.
class Lines {
public:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        changed_.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_.size() >= count; });
    }
    std::vector<std::string> get() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

class AppSide : public DeleteFilesProgressProtocol {
public:
    AppSide(Lines& lines, std::uint64_t requestId) : lines_(lines), requestId_(requestId) {}
    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override {
        lines_.add(tag() + "processed " + url + " " + std::to_string(size) + " " + std::to_string(moduleIndex));
    }
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override {
        lines_.add(tag() + "finished " + std::to_string(result) + " " + std::to_string(folders.size()) + " " +
                   std::to_string(moduleIndex));
    }
    void installFail(const std::string& error, std::int64_t moduleIndex) override {
        lines_.add(tag() + "installFail " + error + " " + std::to_string(moduleIndex));
    }

private:
    std::string tag() const { return "#" + std::to_string(requestId_) + " "; }
    Lines& lines_;
    std::uint64_t requestId_;
};

class XPCServiceTest : public testing::Test {
protected:
    void SetUp() override {
        auto [ours, theirs] = platform::Connection::makeSocketPair();
        app_ = platform::Connection::adopt(theirs);
        app_->setExportedInterface(DeleteFilesProgressProtocol::interface());
        app_->setExportedObject(DeleteFilesProgressProtocol::exportObject(
            [this](std::uint64_t requestId) { return std::make_shared<AppSide>(lines, requestId); }));
        app_->resume();
        brokerEnd_ = platform::Connection::adopt(ours);
        brokerEnd_->setRemoteObjectInterface(DeleteFilesProgressProtocol::interface());
        brokerEnd_->resume();

        helperObject_ = std::make_shared<platform::ExportedObject>();
        helperObject_->setHandler(HelperProtocol::connectWithEndpointMethod, [this](platform::Invocation& call) {
            if (linksToClose-- > 0) return call.connection->invalidate();
            call.reply({listener_->endpoint().toValue()});
        });
        helperObject_->setHandler(HelperProtocol::operationMethod, [this](platform::Invocation& call) {
            if (dieOnRequest) return call.connection->invalidate();
            auto progress = DeleteFilesProgressProtocol::remote(call.arguments[1].asProxy());
            progress->processed("/gone", 7, call.arguments[3].asInt64());
            progress->finished(true, *sweepora::foldersFromValue(call.arguments[0]), call.arguments[3].asInt64());
            call.reply();
        });
        delegate_ = std::make_shared<Accept>(helperObject_);
        listener_ = platform::Listener::listen(dir_ / "run/helper", {});
        ASSERT_TRUE(listener_);
        listener_->setDelegate(delegate_);
        listener_->resume();
    }
    void TearDown() override {
        listener_->invalidate();
        app_->invalidate();
        brokerEnd_->invalidate();
    }

    XPCService::Road road() {
        XPCService::Road road;
        road.install = [this](const std::optional<std::string>& prompt) -> std::optional<HelperInstallError> {
            installs.push_back(prompt.value_or("-"));
            return installFailure;
        };
        road.ownIdentifier = [] { return "com.velmora.Sweepora.XPCService"; };
        road.connectToService = [this](const std::string& name) {
            services.push_back(name);
            return platform::Connection::connectTo(listener_->endpoint());
        };
        road.connectToEndpoint = [](const platform::Endpoint& endpoint) { return platform::Connection::connectTo(endpoint); };
        road.standardOutput = [this](const std::string& line) { output.add(line); };
        return road;
    }
    // Sends one request and waits until the broker is done with it.
    void request(const std::shared_ptr<XPCService>& broker, std::uint64_t requestId, std::int64_t moduleIndex) {
        std::atomic<bool> over{false};
        broker->operation({{"/gone", {0, 1}}}, 1, moduleIndex, requestId, [&] { over = true; });
        for (int i = 0; i < 1000 && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(over);
    }

    struct Accept : platform::ListenerDelegate {
        explicit Accept(std::shared_ptr<platform::ExportedObject> object) : object(std::move(object)) {}
        bool shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) override {
            connection->setExportedInterface(HelperProtocol::interface());
            connection->setExportedObject(object);
            connection->resume();
            return true;
        }
        std::shared_ptr<platform::ExportedObject> object;
    };

    Lines lines, output;
    std::vector<std::string> installs, services;
    std::optional<HelperInstallError> installFailure;
    std::atomic<bool> dieOnRequest{false};
    std::atomic<int> linksToClose{0};  // links the helper closes as they ask for its endpoint

    testsupport::TempDir dir_;
    std::shared_ptr<platform::Connection> app_, brokerEnd_;
    std::shared_ptr<platform::ExportedObject> helperObject_;
    std::shared_ptr<Accept> delegate_;
    std::shared_ptr<platform::Listener> listener_;
};

TEST_F(XPCServiceTest, RelaysEachRequestOnItsOwnConnectionAndANormalCloseIsNoFailure) {
    auto broker = XPCService::make(brokerEnd_, road());
    request(broker, 11, 3);
    request(broker, 12, 3);
    ASSERT_TRUE(lines.waitFor(4));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a late failure would show here
    EXPECT_THAT(lines.get(), ElementsAre("#11 processed /gone 7 3", "#11 finished 1 1 3", "#12 processed /gone 7 3",
                                         "#12 finished 1 1 3"));
    EXPECT_THAT(installs, ElementsAre("Sweepora"));  // once: the second request reuses the link
    EXPECT_THAT(services, ElementsAre("com.velmora.Sweepora.HelperTool"));
    EXPECT_TRUE(output.get().empty());
}

TEST_F(XPCServiceTest, InstallFailureEndsTheRequestWithItsCode) {
    installFailure = HelperInstallError{HelperInstallError::Kind::authorizationCanceled, 0, {}};
    auto broker = XPCService::make(brokerEnd_, road());
    request(broker, 5, 2);
    ASSERT_TRUE(lines.waitFor(1));
    EXPECT_THAT(lines.get(), ElementsAre("#5 installFail 1021 2"));

    std::optional<sweepora::ServiceError> error;
    broker->installHelperTool([&](const std::optional<sweepora::ServiceError>& reply) { error = reply; });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (sweepora::ServiceError{"XPCService", 1021, "Lumivex is stopping without making any changes."}));
}

TEST_F(XPCServiceTest, HelperGoneMidRequestEndsItOnceAndInstallsAgain) {
    dieOnRequest = true;
    auto broker = XPCService::make(brokerEnd_, road());
    request(broker, 9, 4);
    ASSERT_TRUE(lines.waitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(lines.get(), ElementsAre("#9 installFail error 4"));
    EXPECT_EQ(installs.size(), 2u);
    EXPECT_THAT(output.get(), testing::Contains("success"));
}

// The helper closes a link left idle; a request that meets a link as it closes goes on a fresh
// one, once.
TEST_F(XPCServiceTest, ALinkTheHelperClosesIsMadeAgainOnce) {
    auto broker = XPCService::make(brokerEnd_, road());
    linksToClose = 1;
    request(broker, 21, 3);
    ASSERT_TRUE(lines.waitFor(2));
    EXPECT_THAT(lines.get(), ElementsAre("#21 processed /gone 7 3", "#21 finished 1 1 3"));
    linksToClose = 2;
    request(broker, 22, 3);
    ASSERT_TRUE(lines.waitFor(3));
    EXPECT_EQ(lines.get().back(), "#22 installFail error 3");
}

TEST(XPCServiceEdition, HelperServiceNameFollowsTheBrokerIdentifier) {
    struct Case {
        const char* identifier;
        const char* promptName;
        const char* serviceName;
    };
    for (const auto& [identifier, promptName, serviceName] : std::vector<Case>{
             {"com.kestrova.LumivexPro.XPCService", "LumivexPro", "com.kestrova.LumivexPro.HelperTool"},
             {"com.velmora.Sweepora.XPCService", "Sweepora", "com.velmora.Sweepora.HelperTool"},
             {"com.tarnwell.Sweepora.XPCService", "Sweepora", "com.tarnwell.Sweepora.HelperTool"},
             {"com.velmora.sweepora.XPCService", "name", "com..name.HelperTool"},
         }) {
        auto edition = XPCService::edition(identifier);
        EXPECT_EQ(edition.promptName, promptName) << identifier;
        EXPECT_EQ(edition.serviceName, serviceName) << identifier;
    }
}

TEST(HelperInstallErrorTest, EachKindHasItsCodeAndText) {
    using Kind = HelperInstallError::Kind;
    const std::vector<std::tuple<Kind, std::int64_t, std::string>> cases{
        {Kind::blessFailed, 1010, "Unable to bless."},
        {Kind::authorizationDenied, 1020, "You entered an incorrect administrator password."},
        {Kind::authorizationCanceled, 1021, "Lumivex is stopping without making any changes."},
        {Kind::interactionNotAllowed, 1022, sweepora::noAuthorizationAgentText},
        {Kind::authorizationFailed, 1023, "Failed to authorize as an administrator."},
    };
    for (const auto& [kind, code, text] : cases) {
        auto error = HelperInstallError{kind, 0, {}}.serviceError();
        EXPECT_EQ(error.domain, "XPCService");
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(error.description, text);
    }
}

TEST(HelperClientTest, RecordKeyAndVersionComeFromTheBrokersListTrimmed) {
    testsupport::TempDir dir;
    for (const auto& [shortVersion, trimmed] : std::vector<std::pair<std::string, std::string>>{
             {"2.4.1", "2.4"}, {"2.4", "2"}, {"3", "3"}}) {
        dir.write("Broker.xpc/Contents/Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>CFBundleIdentifier</key><string>com.velmora.Sweepora.XPCService</string>"
                  "<key>CFBundleShortVersionString</key><string>" + shortVersion + "</string></dict></plist>\n");
        const platform::Bundle broker(dir / "Broker.xpc");
        EXPECT_EQ(HelperClient::trimmedVersion(broker), trimmed) << shortVersion;
        EXPECT_EQ(HelperClient::recordKey(broker), "com.velmora.SweeporaHelperTool");
    }
}

TEST(HelperClientTest, InstalledHelperIsCurrentOnlyWhenTheRecordHoldsTheVersionAndNeedToInstallerSaysSo) {
    struct Case {
        std::optional<std::string> record;
        const char* version;
        const char* needToInstaller;
        bool current;
    };
    for (const auto& [record, version, needToInstaller, current] : std::vector<Case>{
             {"2.4", "2.4", "1", true},
             {"2.4", "2.4", "0", false},
             {"2.4", "2.4", "", false},
             {"2.4", "2.4", "10", true},
             {"12.4", "2.4", "1", true},  // a substring test
             {std::nullopt, "2.4", "1", false},
             {"2.3", "2.4", "1", false},
         }) {
        EXPECT_EQ(HelperClient::isCurrent(record, version, needToInstaller), current)
            << record.value_or("(none)") << " " << version << " " << needToInstaller;
    }
}

}  // namespace

// Where nothing can ask for the password (no pkexec, or pkexec with no polkit agent to answer it),
// the user is told so and how to install the helper, not that a password was wrong.
TEST(HelperInstallErrorTest, AnInstallThatCouldNotAskSaysWhatIsMissingAndHowToInstall) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    testsupport::TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    struct Case {
        const char* what;
        std::string script;  // empty: no pkexec at all
        std::int32_t status;
    } cases[] = {
        {"no pkexec", "", platform::LaunchJobs::interactionNotAllowed},
        {"no agent",
         "echo 'Error executing command as another user: No authentication agent found.' >&2\nexit 127\n",
         platform::LaunchJobs::interactionNotAllowed},
        {"not authorized", "echo 'Error executing command as another user: Not authorized' >&2\nexit 127\n",
         platform::LaunchJobs::authorizationDenied},
    };
    for (const auto& c : cases) {
        platform::ProgramPaths::restore("pkexec");
        if (!c.script.empty()) {
            const std::string pkexec = dir.write(std::string("pkexec-") + c.what, "#!/bin/sh\n" + c.script);
            ::chmod(pkexec.c_str(), 0755);
            platform::ProgramPaths::replace("pkexec", pkexec);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.script.empty() && platform::ProgramPaths::pathFor("pkexec")) ::_exit(3);  // installed here
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
            const auto blessed = platform::LaunchJobs::bless("com.test.Sweepora.HelperTool", "/nonexistent",
                                                            "/bin/true", "/bin/true");
            ::_exit(blessed.blessed ? 5 : blessed.authorizationStatus == c.status ? 0 : 6);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
            << c.what << ": " << status;
    }
    platform::ProgramPaths::restore("pkexec");
    const std::string text = HelperInstallError{HelperInstallError::Kind::interactionNotAllowed, 0, {}}
                                 .serviceError()
                                 .description;
    for (const char* says : {"pkexec or a polkit agent is missing", "sudo apt install pkexec lxpolkit"})
        EXPECT_NE(text.find(says), std::string::npos) << says;
}

