#include <gtest/gtest.h>

#include "App/Alternate/Results/Lists/RowText.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace sweepora {
namespace {

// A size field too narrow for its text widens to the left, keeping its right edge, and the name
// beside it ends where it did before the size, by the same gap; one that fits stays as it is.
TEST(RowText, ASizeIsNeverCutTheNameGivesWay) {
    struct Case {
        double sizeWidth;
        bool widens;
    };
    for (const Case& c : {Case{30, true}, Case{200, false}}) {
        auto name = platform::TextField::label("a file with a long name.bin");
        name->setFrame({34, 10, 300 - 34 - 4 - c.sizeWidth, 18});
        auto size = platform::TextField::label("");
        size->setFrame({300 - c.sizeWidth, 10, c.sizeWidth, 18});
        RowText::setSize(*size, 125'800'000, "detail_detail_size_font", {name.get(), nullptr});
        const double text = platform::TextMeasurer::size(size->attributedStringValue()).width;
        ASSERT_GT(text, 0) << c.sizeWidth;
        EXPECT_DOUBLE_EQ(size->frame().maxX(), 300) << c.sizeWidth;
        EXPECT_GE(size->frame().width() - 4, text) << c.sizeWidth;
        EXPECT_EQ(size->frame().width() > c.sizeWidth, c.widens) << c.sizeWidth;
        EXPECT_DOUBLE_EQ(name->frame().maxX(), size->frame().minX() - 4) << c.sizeWidth;
        EXPECT_DOUBLE_EQ(name->frame().minX(), 34) << c.sizeWidth;
    }
}

// A row shown again keeps the width a longer size gave its field, while its name is laid out afresh
// to its whole line: a shorter size that still reaches past the field's first width leaves the
// name ending before the field.
TEST(RowText, ARowFilledAgainKeepsItsNameClearOfTheSize) {
    const platform::Rect line{34, 10, 300 - 34 - 4 - 30, 18};
    auto name = platform::TextField::label("a file with a long name.bin");
    name->setFrame(line);
    auto size = platform::TextField::label("");
    size->setFrame({270, 10, 30, 18});
    RowText::setSize(*size, 300, "detail_detail_size_font", {name.get()});
    const double grown = size->frame().width();
    name->setFrame(line);
    RowText::setSize(*size, 8, "detail_detail_size_font", {name.get()});
    const double text = platform::TextMeasurer::size(size->attributedStringValue()).width;
    ASSERT_GT(text + 4, 30) << "the shorter size must still reach past the first width";
    EXPECT_DOUBLE_EQ(size->frame().width(), grown);
    EXPECT_LE(name->frame().maxX(), size->frame().minX());
    EXPECT_DOUBLE_EQ(name->frame().minX(), 34);
}

}  // namespace
}  // namespace sweepora
