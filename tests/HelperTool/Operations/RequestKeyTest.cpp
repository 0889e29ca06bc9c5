#include "HelperTool/Operations/RequestKey.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

TEST(RequestKeyTest, PlainPathsAreTakenAsTheyStandAndFileURLsAreDecoded) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/tmp/a b", "/tmp/a b"},
        {"/tmp/50%25", "/tmp/50%25"},
        {"/tmp/%2F", "/tmp/%2F"},
        {"/tmp/file://x", "/tmp/file://x"},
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

}  // namespace
}  // namespace sweepora
