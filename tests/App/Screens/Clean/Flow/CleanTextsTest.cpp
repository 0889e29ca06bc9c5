#include <gtest/gtest.h>

#include "App/Screens/Clean/Flow/CleanTexts.h"

namespace sweepora {
namespace {

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A count of one reads in the singular.
TEST(CleanTextsTest, OneItemIsSaidInTheSingular) {
    const RemovalFailure failure{"notes", "/tmp/notes", "Permission denied"};
    EXPECT_TRUE(startsWith(CleanTexts::notRemovedText({failure}), "One of the ticked items was not removed:\n"));
    EXPECT_TRUE(startsWith(CleanTexts::notRemovedText({failure, failure}), "2 of the ticked items were not removed:\n"));
    EXPECT_TRUE(startsWith(CleanTexts::helperQuestion(1), "One of the ticked items belongs to the system:"));
    EXPECT_TRUE(startsWith(CleanTexts::helperQuestion(3), "3 of the ticked items belong to the system:"));
}

}  // namespace
}  // namespace sweepora
