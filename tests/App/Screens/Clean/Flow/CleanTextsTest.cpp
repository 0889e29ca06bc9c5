/*
 * Checks the wording that CleanTexts builds from counts and paths: the report of items that were
 * not removed, the question asked before the helper is installed, and the notice about copies that
 * were unticked again. The tests call the functions directly on hand-made values and share no
 * state.
 */
#include <gtest/gtest.h>

#include "App/Screens/Clean/Flow/CleanTexts.h"

namespace sweepora {
namespace {

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// never scanned.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A count of one reads in the singular.
TEST(CleanTextsTest, OneItemIsSaidInTheSingular) {
    const RemovalFailure failure{"notes", "/tmp/notes", "Permission denied"};
    EXPECT_TRUE(startsWith(CleanTexts::notRemovedText({failure}), "One of the ticked items was not removed:\n"));
    // The same failure given twice counts as two: entries are counted, not distinct paths.
    EXPECT_TRUE(startsWith(CleanTexts::notRemovedText({failure, failure}), "2 of the ticked items were not removed:\n"));
    EXPECT_TRUE(
        startsWith(CleanTexts::helperQuestion({.system = 1}), "One of the ticked items belongs to the system:"));
    EXPECT_TRUE(startsWith(CleanTexts::helperQuestion({.system = 3}), "3 of the ticked items belong to the system:"));
    using CleanTexts::TakenBack;
    // Paths follow one to a line, with no line break after the last.
    EXPECT_EQ(CleanTexts::tickSaidText(TakenBack::none, {"/h/a"}),
              "One copy you ticked is unticked, so that its group keeps a copy:\n/h/a");
    EXPECT_EQ(CleanTexts::tickSaidText(TakenBack::none, {"/h/a", "/h/b"}),
              "2 copies you ticked are unticked, so that their groups keep a copy:\n/h/a\n/h/b");
}

// The helper's question says the system's items and the person's own apart, each counted true.
TEST(CleanTextsTest, TheHelpersQuestionCountsTheSystemsItemsAndThePersonsOwnApart) {
    const std::string ask = " Installing the helper asks for an administrator's password. Install it now?";
    const struct {
        HelperItems items;
        std::string said;
    } cases[] = {
        {{.system = 2, .own = 1},
         "2 of the ticked items belong to the system: only the helper can remove them. One of the ticked items is "
         "yours but is removed by the helper all the same." +
             ask},
        {{.system = 1}, "One of the ticked items belongs to the system: only the helper can remove it." + ask},
        {{.own = 3}, "3 of the ticked items are yours but are removed by the helper all the same." + ask},
    };
    // The whole text is compared, so a kind of item left out of the case must add no sentence at
    // all.
    for (const auto& c : cases) EXPECT_EQ(CleanTexts::helperQuestion(c.items), c.said);
}

}  // namespace
}  // namespace sweepora
