#include "App/UI/Text/ByteCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {
namespace {

TEST(ByteCountTest, FileStyleInDecimalUnits) {
    const std::vector<std::pair<int64_t, std::string>> cases{
        {0, "Zero KB"},
        {1, "1 byte"},
        {512, "512 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},  // rounds up into the next unit rather than "1000 KB"
        {1'000'000, "1 MB"},
        {1'500'000, "1.5 MB"},
        {1'230'000'000, "1.23 GB"},
        {2'000'000'000, "2 GB"},
        {1'234'567'890'123, "1.23 TB"},
        {-1'500'000, "-1.5 MB"},
        {std::numeric_limits<int64_t>::min(), "-9.22 EB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ByteCount::fileText(bytes), text) << bytes;
}

}  // namespace
}  // namespace sweepora
