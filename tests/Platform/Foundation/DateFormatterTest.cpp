/*
 * Checks date formatting by pattern and the shared formatters that withFormat hands out, one per
 * pattern. Dates are built from local time, so the expected text holds in whatever time zone the
 * tests run.
 */
#include "Platform/Foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Converts to the offsets std::tm uses, years since 1900 and months from 0: 2024 and 3 become 124
// and 2.
Date localDate(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

TEST(DateFormatterTest, PatternsAndTheOneFormatterPerPattern) {
    const Date date = localDate(2024, 3, 7, 9, 5, 2);
    EXPECT_EQ(DateFormatter("yyyy/MM/dd").string(date), "2024/03/07");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").string(date), "2024-03-07 09:05:02");
    EXPECT_EQ(&DateFormatter::withFormat("yyyy/MM/dd"), &DateFormatter::withFormat("yyyy/MM/dd"));
    EXPECT_NE(&DateFormatter::withFormat("yyyy/MM/dd"), &DateFormatter::withFormat("HH:mm"));
}

// Many threads format through the shared formatter at once and each gets its own date.
TEST(DateFormatterTest, SharedAcrossThreads) {
    const auto& formatter = DateFormatter::withFormat("yyyy/MM/dd");
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes only its own element and needs no lock.
    std::vector<std::string> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Thread 3 formats 2003/04/10 every round; text from another thread's date would show
            // up as a different year.
            for (int round = 0; round < 500; ++round) seen[i] = formatter.string(localDate(2000 + i, 1 + i, 10, 12, 0, 0));
        });
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(seen[i], std::to_string(2000 + i) + "/0" + std::to_string(1 + i) + "/10");
}

}  // namespace
}  // namespace platform
