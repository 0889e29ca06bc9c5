#include <gtest/gtest.h>

#include <chrono>

#include "App/Shell/Start/InstanceForwarding.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

TEST(InstanceForwardingTest, ALaterLaunchHandsItsFilesToTheRunningInstance) {
    testsupport::TempDir dir;
    const auto socket = dir / "run/instance.sock";
    InstanceForwarding later(socket, {});
    EXPECT_FALSE(later.forward({"/tmp/a.rar"})) << "no instance runs yet";

    InstanceForwarding running(socket, {});
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(running.listen([&](const std::vector<std::string>& files) { received.push_back(files); }));
    EXPECT_TRUE(later.forward({"/tmp/a.rar", "/tmp/b.7z"}));
    EXPECT_TRUE(later.forward({}));
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return received.size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(received[0], (std::vector<std::string>{"/tmp/a.rar", "/tmp/b.7z"}));
    EXPECT_TRUE(received[1].empty());
}

TEST(InstanceForwardingTest, AnotherProgramIsRefused) {
    testsupport::TempDir dir;
    const auto socket = dir / "run/instance.sock";
    platform::PeerRequirement other;
    other.executablePath = "/usr/bin/true";
    InstanceForwarding running(socket, other);
    bool called = false;
    ASSERT_TRUE(running.listen([&](const std::vector<std::string>&) { called = true; }));
    EXPECT_FALSE(InstanceForwarding(socket, {}).forward({"/tmp/a.rar"}));
    platform::DispatchQueue::drainMain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace sweepora
