#include "App/UI/Text/ByteCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "App/UI/Text/SwitchLanguageService.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

// Sizes side by side read one way: every count in words of the same kind, every figure of a unit
// with its decimals.
TEST(ByteCountTest, FileStyleInDecimalUnits) {
    const std::vector<std::pair<int64_t, std::string>> cases{
        {0, "0 bytes"},
        {15, "15 bytes"},
        {1, "1 byte"},
        {512, "512 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1.0 MB"},  // rounds up into the next unit rather than "1000 KB"
        {1'000'000, "1.0 MB"},
        {6'000'000, "6.0 MB"},
        {155'200'000, "155.2 MB"},
        {1'500'000, "1.5 MB"},
        {1'230'000'000, "1.23 GB"},
        {2'000'000'000, "2.00 GB"},
        {1'234'567'890'123, "1.23 TB"},
        {-1'500'000, "-1.5 MB"},
        {std::numeric_limits<int64_t>::min(), "-9.22 EB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ByteCount::fileText(bytes), text) << bytes;
}

// The words are the language's own, as the rest of the page.
TEST(ByteCountTest, WordsAndUnitsInTheChosenLanguage) {
    test::UiFixture fixture;
    fixture.useShippedResources();
    SwitchLanguageService::changeLanguage("ja");
    EXPECT_EQ(ByteCount::fileText(0), "0 \u30D0\u30A4\u30C8");
    EXPECT_EQ(ByteCount::fileText(15), "15 \u30D0\u30A4\u30C8");
    SwitchLanguageService::changeLanguage("fr");
    EXPECT_EQ(ByteCount::fileText(2), "2 octets");
    EXPECT_EQ(ByteCount::fileText(6'000'000), "6.0 Mo");
    SwitchLanguageService::changeLanguage("en");
    SwitchLanguageService::reset();
}

}  // namespace
}  // namespace sweepora
