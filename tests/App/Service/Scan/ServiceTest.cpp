/*
 * Checks how Service turns text and file URLs into paths, and walks one scan key through its
 * states. The string handler decodes percent escapes, while the URL handler must return the path's
 * bytes unchanged.
 */
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/URL.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

TEST(ServiceTest, StringConversion) {
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"file:///tmp/My%20Folder/a%2Bb.txt", "/tmp/My Folder/a+b.txt"},
        {"/tmp/plain/path", "/tmp/plain/path"},
        {"/tmp/100%", ""},
        {"/tmp/bad%zzescape", ""},
        {"/a/file:///b", "/a//b"},
        {"file:///tmp/%FF", "/tmp/\xff"},
    };
    for (const Case& c : cases) EXPECT_EQ(Service::handlleStringToString(c.input), c.expected) << c.input;
}

TEST(ServiceTest, FileURLGivesItsBytesUndecoded) {
    for (std::string path : {"/tmp/with space/x", "/tmp/a%41b", "/tmp/\xff\xfe", "/tmp/dir/"})
        EXPECT_EQ(Service::handleURLToString(platform::URL::fileURLWithPath(path)), path);
}

TEST(ServiceTest, ScanStateCycle) {
    // The states are reached through static calls, so nothing may have set this key before the
    // first check.
    constexpr int64_t key = 912345;
    EXPECT_FALSE(Service::ScanStatus::contains(key));
    EXPECT_TRUE(Service::ScanStatus::canStart(key));
    EXPECT_FALSE(Service::ScanStatus::isSuspended(key));
    Service::ScanStatus::set(key, Service::ScanState::start);
    EXPECT_FALSE(Service::ScanStatus::canStart(key));
    Service::ScanStatus::set(key, Service::ScanState::suspend);
    EXPECT_TRUE(Service::ScanStatus::isSuspended(key));
    // Suspended still counts as occupied; only the end state frees the key.
    EXPECT_FALSE(Service::ScanStatus::canStart(key));
    Service::ScanStatus::set(key, Service::ScanState::end);
    EXPECT_TRUE(Service::ScanStatus::canStart(key));
    EXPECT_EQ(Service::ScanStatus::value(key), 1);
}

}  // namespace
}  // namespace sweepora
