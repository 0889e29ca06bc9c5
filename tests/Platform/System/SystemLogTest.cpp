/*
 * Checks the system log through what a Capture collects: the caller's file name and line come
 * before the text, the text is written as it stands, and a key given to logOnce yields a single
 * line even when several threads race for it.
 */
#include "Platform/System/SystemLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::SystemLog;

TEST(SystemLog, LinesCarryTheCallersFileNameAndLine) {
    SystemLog::Capture capture;
    // The macro must stay on the very next line and the direct write on the one after it, since
    // the expected prefixes are line and line + 1.
    const unsigned line = __LINE__ + 1;
    SWEEPORA_SYSLOG(error, "XPC Connection is invalidated");
    SystemLog::write(SystemLog::Level::notice, "100% %s %n");  // never read as a format
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "[SystemLogTest.cpp:" + std::to_string(line) + "]: XPC Connection is invalidated");
    EXPECT_EQ(capture.lines()[1], "[SystemLogTest.cpp:" + std::to_string(line + 1) + "]: 100% %s %n");
}

TEST(SystemLog, PrefixUsesTheLastPathComponent) {
    EXPECT_EQ(SystemLog::prefix("/src/Helper/Helper.cpp", 7), "[Helper.cpp:7]: ");
    EXPECT_EQ(SystemLog::prefix("Tool.cpp", 12), "[Tool.cpp:12]: ");
    EXPECT_EQ(SystemLog::prefix("", 1), "[:1]: ");
}

TEST(SystemLog, LogOnceWritesAKeyOnlyTheFirstTime) {
    SystemLog::Capture capture;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([] {
            SystemLog::logOnce("damaged:SweeporaFeature.plist", "SweeporaFeature.plist is damaged");
        });
    }
    // Joining first fixes the order: the eight calls leave one line at index 0, and the second
    // key's line follows at index 1.
    for (auto& thread : threads) thread.join();
    SystemLog::logOnce("damaged:Info.plist", "Info.plist is damaged");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("SweeporaFeature.plist is damaged"), std::string::npos);
    EXPECT_NE(lines[1].find("Info.plist is damaged"), std::string::npos);
}
