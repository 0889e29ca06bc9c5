/*
 * Checks how two settings are read from text: a size limit by parseLimit and a threshold by
 * thresholdOf. The first answers with either a number or the reason for refusing, so the tests
 * look at which of the two came back before reading it. The second has no way to refuse and
 * answers 3 for what it cannot read.
 */
#include "App/Screens/Clean/Flow/FinderSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace sweepora {
namespace {

using FinderSettings::LimitProblem;

// Whole numbers whose byte value fits in 64 bits are stored; everything else says why not.
TEST(FinderSettings, SizeLimitTakesOnlyWholeNumbersThatFitInBytes) {
    // Division truncates towards zero, which makes the range lopsided by one: the top is
    // 9007199254740991, as multiplying one more by 1024 would overflow, while the bottom is
    // exactly -9007199254740992.
    const int64_t largest = std::numeric_limits<int64_t>::max() / 1024;
    const int64_t smallest = std::numeric_limits<int64_t>::min() / 1024;
    // Blanks, tabs and line breaks around the number are accepted, as are a plus sign and leading
    // zeros: "007" is 7, not octal.
    const std::vector<std::pair<std::string, int64_t>> accepted{{"512", 512},
                                                                {"+64", 64},
                                                                {"0", 0},
                                                                {"-20", -20},
                                                                {" 300", 300},
                                                                {"300 \t", 300},
                                                                {"\n42\n", 42},
                                                                {"9007199254740991", largest},
                                                                {"-9007199254740992", smallest},
                                                                {"007", 7}};
    for (const auto& [text, value] : accepted) {
        const auto parsed = FinderSettings::parseLimit(text);
        // An assertion that ends the test here keeps std::get below from throwing on the wrong
        // alternative.
        ASSERT_TRUE(std::holds_alternative<int64_t>(parsed)) << text;
        EXPECT_EQ(std::get<int64_t>(parsed), value) << text;
    }
    // The two shorter outOfRange entries lie one step beyond the limits above; the longest does
    // not even fit in 64 bits, yet gives the same reason.
    const std::vector<std::pair<std::string, LimitProblem>> refused{{"", LimitProblem::notInteger},
                                                                    {"-", LimitProblem::notInteger},
                                                                    {"+", LimitProblem::notInteger},
                                                                    {"12.5", LimitProblem::notInteger},
                                                                    {"12kb", LimitProblem::notInteger},
                                                                    {"abc", LimitProblem::notInteger},
                                                                    {"1 2", LimitProblem::notInteger},
                                                                    {"--1", LimitProblem::notInteger},
                                                                    {"0x10", LimitProblem::notInteger},
                                                                    {"9007199254740992", LimitProblem::outOfRange},
                                                                    {"-9007199254740993", LimitProblem::outOfRange},
                                                                    {"99999999999999999999999", LimitProblem::outOfRange}};
    for (const auto& [text, problem] : refused) {
        const auto parsed = FinderSettings::parseLimit(text);
        ASSERT_TRUE(std::holds_alternative<LimitProblem>(parsed)) << text;
        EXPECT_EQ(std::get<LimitProblem>(parsed), problem) << text;
        // Here isPurnInt judges only the form of the text, so it holds for a number that is too
        // large and fails for "12.5".
        EXPECT_EQ(FinderSettings::isPurnInt(text), problem == LimitProblem::outOfRange) << text;
    }
}

TEST(FinderSettings, ThresholdReadsTitlesStrictlyAndFallsBackToThree) {
    EXPECT_EQ(FinderSettings::thresholdOf("4"), 4);
    EXPECT_EQ(FinderSettings::thresholdOf("+7"), 7);
    EXPECT_EQ(FinderSettings::thresholdOf("-2"), -2);
    // Blanks are not trimmed here, unlike in parseLimit: " 4" gives 3, not 4. A number too long
    // for 64 bits also falls back instead of being clamped.
    for (const char* title : {"", " 4", "4 ", "four", "4.0", "99999999999999999999"})
        EXPECT_EQ(FinderSettings::thresholdOf(title), 3) << title;
    EXPECT_EQ(FinderSettings::thresholdOf(std::nullopt), 3);
}

}  // namespace
}  // namespace sweepora
