#include "HelperTool/Daemon/UserTurns.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sweepora {
namespace {

using namespace std::chrono_literals;

// One user's requests go one at a time in the order they came; another user's go at once.
TEST(UserTurnsTest, AUsersRequestsGoOneAtATimeInOrderAndOthersDoNotWait) {
    UserTurns turns;
    std::optional<UserTurns::Turn> first = turns.wait(1000, {});
    ASSERT_TRUE(first);
    std::mutex mutex;
    std::vector<int> went;
    std::atomic<int> inside{0}, most{0};
    // A request waiting on a thread of its own, once it is in line: its abandonment is asked only
    // while it waits there.
    const auto later = [&](int name) {
        auto inLine = std::make_shared<std::promise<void>>();
        auto request = std::async(std::launch::async, [&, name, inLine] {
            bool told = false;
            auto turn = turns.wait(1000, [&] {
                if (!std::exchange(told, true)) inLine->set_value();
                return false;
            });
            most = std::max(most.load(), ++inside);
            {
                std::lock_guard lock(mutex);
                went.push_back(name);
            }
            --inside;
        });
        EXPECT_EQ(inLine->get_future().wait_for(60s), std::future_status::ready) << name << " never waited";
        return request;
    };
    auto second = later(2);
    auto third = later(3);

    auto other = std::async(std::launch::async, [&] { return turns.wait(1001, {}).has_value(); });
    ASSERT_EQ(other.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(other.get());
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(went.empty()) << "a request went while an earlier one of its user ran";
    }
    first.reset();
    ASSERT_EQ(second.wait_for(10s), std::future_status::ready);
    ASSERT_EQ(third.wait_for(10s), std::future_status::ready);
    EXPECT_THAT(went, testing::ElementsAre(2, 3));
    EXPECT_EQ(most.load(), 1);
}

// A request whose requester left while it waited leaves the line, and the next one goes in its place.
TEST(UserTurnsTest, ARequestAbandonedWhileItWaitsLeavesTheLine) {
    UserTurns turns;
    std::optional<UserTurns::Turn> first = turns.wait(7, {});
    std::atomic<bool> left{false};
    auto abandoned = std::async(std::launch::async, [&] { return turns.wait(7, [&] { return left.load(); }).has_value(); });
    std::this_thread::sleep_for(50ms);
    auto next = std::async(std::launch::async, [&] { return turns.wait(7, {}).has_value(); });
    left = true;
    ASSERT_EQ(abandoned.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(abandoned.get());
    EXPECT_EQ(next.wait_for(200ms), std::future_status::timeout) << "it went while the first ran";
    first.reset();
    ASSERT_EQ(next.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(next.get());
}

}  // namespace
}  // namespace sweepora
