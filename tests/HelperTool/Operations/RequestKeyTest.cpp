#include "HelperTool/Operations/RequestKey.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

TEST(RequestKeyTest, PlainPathsAreTakenAsTheyStandAndFileURLsAreDecoded) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/tmp/a b", "/tmp/a b"},
        {"/tmp/50%25", "/tmp/50%25"},
        {"/tmp/%2F", "/tmp/%2F"},
        {"/tmp/file:/x", "/tmp/file:/x"},
        {"relative/%zz", std::nullopt},
        {"", std::nullopt},
        {"etc/shadow", std::nullopt},
        {"file:///Volumes/My%20Disk/caf%C3%A9.txt", "/Volumes/My Disk/caf\xC3\xA9.txt"},
        {"file:///tmp/50%25", "/tmp/50%"},
        {"file:///tmp/a b", "/tmp/a b"},
        {"file://localhost/tmp/x", "/tmp/x"},
        {"file:///tmp/%FF", "/tmp/\xFF"},
        {"file:///tmp/%2", std::nullopt},
        {"file:///tmp/%zz", std::nullopt},
        {"file:///tmp/%00", std::nullopt},
        {"file://host/tmp/x", std::nullopt},
        {std::string("/tmp/a\0b", 8), std::nullopt},
    };
    for (const auto& [key, path] : cases) EXPECT_EQ(pathOfRequestKey(key), path) << key;
}

// A key whose text shows one folder but whose components lead elsewhere is refused before
// anything is resolved, however it is written.
TEST(RequestKeyTest, ComponentsThatAreNotPlainNamesAreRefused) {
    for (const std::string key :
         {"/home/user/../other", "/home/user/..", "/..", "/tmp/./x", "/tmp/.", "/tmp//x", "//tmp", "/tmp/x/",
          "file:///home/user/%2E%2E/other", "file:///home/user/../other", "file:///tmp//x", "file:///tmp/x/"})
        EXPECT_EQ(pathOfRequestKey(key), std::nullopt) << key;
    for (const std::string key : {"/", "/tmp/...", "/tmp/.x", "/tmp/x..", "/tmp/. ", "/tmp/x Display"})
        EXPECT_EQ(pathOfRequestKey(key), key) << key;
}

}  // namespace
}  // namespace sweepora
