/*
 * Covers how a later launch passes its request over a socket to the instance already running, and
 * how command-line arguments become such a request. The running side must listen before anything
 * can be forwarded, and its handler is reached through the main queue, which the tests have to run
 * themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "App/Shell/Start/InstanceForwarding.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

TEST(InstanceForwardingTest, ALaterLaunchHandsItsRequestToTheRunningInstance) {
    testsupport::TempDir dir;
    const auto socket = dir / "run/instance.sock";
    InstanceForwarding later(socket, {});
    EXPECT_FALSE(later.forward({{}, {"/tmp/a.rar"}})) << "no instance runs yet";

    InstanceForwarding running(socket, {});
    std::vector<LaunchRequest> received;
    ASSERT_TRUE(running.listen([&](const LaunchRequest& request) { received.push_back(request); }));
    EXPECT_TRUE(later.forward({{}, {"/tmp/a.rar", "/tmp/b.7z"}}));
    // A launch without files is still a request and must arrive, which is why three are awaited
    // below.
    EXPECT_TRUE(later.forward({}));
    EXPECT_TRUE(later.forward({"CreateRAR", {"/tmp/Docs"}}));
    // A successful forward does not mean the handler has run. The main queue is pumped until all
    // three requests are in, for five seconds at most.
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return received.size() == 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(received[0].service, "");
    EXPECT_EQ(received[0].files, (std::vector<std::string>{"/tmp/a.rar", "/tmp/b.7z"}));
    EXPECT_TRUE(received[1].files.empty());
    EXPECT_EQ(received[2].service, "CreateRAR");
    EXPECT_EQ(received[2].files, std::vector<std::string>{"/tmp/Docs"});
}

TEST(InstanceForwardingTest, AnotherProgramIsRefused) {
    testsupport::TempDir dir;
    const auto socket = dir / "run/instance.sock";
    platform::PeerRequirement other;
    // The listener accepts just this executable, and the test process is a different one.
    other.executablePath = "/usr/bin/true";
    InstanceForwarding running(socket, other);
    bool called = false;
    ASSERT_TRUE(running.listen([&](const LaunchRequest&) { called = true; }));
    EXPECT_FALSE(InstanceForwarding(socket, {}).forward({{}, {"/tmp/a.rar"}}));
    // Runs anything already queued, so a request delivered in spite of the refusal would set
    // called.
    platform::DispatchQueue::drainMain();
    EXPECT_FALSE(called);
}

TEST(InstanceForwardingTest, ArgumentsBecomeARequestWithAbsolutePaths) {
    // The running instance has a working folder of its own: relative names must not reach it.
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        std::string service;
        std::vector<std::string> files;
    };
    // Paths are made absolute and normalised: "/data/x/../y" becomes "/data/y". The service option
    // counts in first place only; after a file, the same text is taken as a relative file name.
    for (const auto& c : std::vector<Case>{
             {{}, "", {}},
             {{"/data/a.rar", "b.zip"}, "", {"/data/a.rar", cwd + "/b.zip"}},
             {{"--service=CreateRAR", "./Docs", "/data/x/../y"}, "CreateRAR", {cwd + "/Docs", "/data/y"}},
             {{"/data/a.rar", "--service=CreateRAR"}, "", {"/data/a.rar", cwd + "/--service=CreateRAR"}},
         }) {
        const auto request = LaunchRequest::fromArguments(c.arguments);
        EXPECT_EQ(request.service, c.service);
        EXPECT_EQ(request.files, c.files);
    }
}

}  // namespace
}  // namespace sweepora
