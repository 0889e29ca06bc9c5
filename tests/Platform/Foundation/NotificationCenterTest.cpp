/*
 * Exercises a notification center through blocks that record or count what they receive. An
 * observer lives as long as the token addObserver returns, so the tests steer delivery by
 * resetting tokens: between posts, from inside the running block, and while another thread keeps
 * posting.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenterTest, DeliversByNameAndSenderUntilTheTokenGoes) {
    NotificationCenter center;
    int sender = 0, other = 0;
    std::vector<std::string> got;
    auto any = center.addObserver("changeLanguage", nullptr, [&](const Notification& n) {
        got.push_back("any:" + std::any_cast<std::string>(n.userInfo.at("lang")));
    });
    auto fromSender = center.addObserver("changeLanguage", &sender, [&](const Notification&) { got.push_back("sender"); });
    center.post("changeLanguage", &sender, {{"lang", std::string("fr")}});
    center.post("changeLanguage", &other, {{"lang", std::string("de")}});
    center.post("unrelated");
    EXPECT_EQ(got, (std::vector<std::string>{"any:fr", "sender", "any:de"}));

    got.clear();
    any.reset();
    // This post carries no lang, so the first block would throw from at() if it still ran.
    center.post("changeLanguage", &sender);
    EXPECT_EQ(got, std::vector<std::string>{"sender"});
}

TEST(NotificationCenterTest, ObserverMayDropItsOwnTokenAndPostAgain) {
    NotificationCenter center;
    int calls = 0;
    std::unique_ptr<NotificationCenter::Token> token;
    token = center.addObserver("once", nullptr, [&](const Notification&) {
        ++calls;
        // The token goes before the inner post; were the block still registered there, it would
        // call itself without end.
        token.reset();
        center.post("once");
    });
    center.post("once");
    center.post("once");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, BlockNeverRunsAfterItsTokenIsDestroyed) {
    NotificationCenter center;
    std::atomic<bool> stop{false}, tokenGone{false}, lateCall{false};
    std::thread poster([&] {
        while (!stop) center.post("tick");
    });
    for (int i = 0; i < 200; ++i) {
        // Cleared before the new block exists, or a leftover true from the previous round would
        // count as a late call.
        tokenGone = false;
        auto token = center.addObserver("tick", nullptr, [&](const Notification&) {
            if (tokenGone) lateCall = true;
        });
        std::this_thread::yield();
        token.reset();
        // Set only after reset() returns, so a block that sees true ran after its token was
        // destroyed.
        tokenGone = true;
    }
    stop = true;
    poster.join();
    EXPECT_FALSE(lateCall);
}
