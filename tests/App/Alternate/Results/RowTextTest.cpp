#include <gtest/gtest.h>

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"
#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Alternate/Results/Lists/VelmoraDuplicateDetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/TableView.h"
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
// name ending before the size's text.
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
    EXPECT_LE(name->frame().maxX(), size->frame().maxX() - text - 4);
    EXPECT_DOUBLE_EQ(name->frame().minX(), 34);
}

// A category row's title takes what its size's text leaves of the line: a Japanese title a little
// too wide for its own line stays on one line beside a short size, and ends before the size's text.
TEST(RowText, ACategoryTitleTakesTheRoomItsSizeLeaves) {
    platform::QtBackend::install();
    auto table = platform::TableView::make({0, 0, 300, 300});
    VelmoraDetailCategoryCellView::registerIn(*table, "row", 90, true);
    const auto cell = std::dynamic_pointer_cast<VelmoraDetailCategoryCellView>(table->makeView("row"));
    ASSERT_NE(cell, nullptr);
    // "System cache list": no particle to break after.
    const std::string title = "\u30B7\u30B9\u30C6\u30E0\u30AD\u30E3\u30C3\u30B7\u30E5\u4E00\u89A7";
    RowText::setTitleAndSize(*cell, title, "detail_category_title_font", 1'760'000'000,
                             "detail_category_size_select_font");
    const auto name = cell->titleTextField.lock();
    const auto size = cell->sizeTextField.lock();
    const auto width = [](const platform::TextField& field) {
        return platform::TextMeasurer::size(field.attributedStringValue()).width + 2 * platform::TextField::textMargin;
    };
    ASSERT_GT(width(*name), cell->titleLine.width()) << "the title must not fit its own line";
    EXPECT_EQ(name->lines().size(), 1u);
    EXPECT_LE(name->frame().maxX(), size->frame().maxX() - width(*size));
    platform::QtBackend::uninstall();
}

// A file row's name and path too wide for what the size leaves them end in an ellipsis rather than
// being cut in the middle of a letter.
TEST(RowText, AFileRowsLongNameEndsInAnEllipsis) {
    platform::QtBackend::install();
    auto table = platform::TableView::make({0, 0, 480, 300});
    VelmoraDetailDetailCellView::registerIn(*table, "file", 480);
    const auto cell = std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(table->makeView("file"));
    ASSERT_NE(cell, nullptr);
    const std::string name = "Photo-Organiser-Professional-Edition-10.4.2-x86_64.AppImage";
    const std::vector<std::shared_ptr<platform::TextField>> fields{cell->titleTextField.lock(), cell->pathTextField.lock()};
    for (const auto& field : fields) {
        ASSERT_NE(field, nullptr);
        RowText::set(*field, name + name, "detail_detail_title_font", platform::TextAlignment::left);
        const auto lines = field->lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines.front().string().ends_with("\u2026")) << lines.front().string();
    }
    platform::QtBackend::uninstall();
}

// A path too long for its row, in an item row and in a duplicate group's row, is drawn on one line
// ending in an ellipsis, never cut mid-letter at the field's edge.
TEST(RowText, ALongPathEndsInAnEllipsisInEveryRow) {
    platform::QtBackend::install();
    auto table = platform::TableView::make({0, 0, 500, 300});
    VelmoraDetailDetailCellView::registerIn(*table, "item", 500);
    VelmoraDuplicateDetailDetailCellView::registerIn(*table, "group", 500);
    const std::string path = "/home/someone/" + std::string(40, 'a') + "/" + std::string(40, 'b') + "/file.bin";
    const auto drawn = [&](auto cell, const char* kind) {
        ASSERT_NE(cell, nullptr) << kind;
        const auto field = cell->pathTextField.lock();
        ASSERT_NE(field, nullptr) << kind;
        field->setStringValue(path);
        const auto lines = field->lines();
        ASSERT_EQ(lines.size(), 1u) << kind;
        EXPECT_NE(lines[0].string().find("\u2026"), std::string::npos) << kind << ": " << lines[0].string();
    };
    drawn(std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(table->makeView("item")), "item");
    drawn(std::dynamic_pointer_cast<VelmoraDuplicateDetailDetailCellView>(table->makeView("group")), "group");
    platform::QtBackend::uninstall();
}

}  // namespace
}  // namespace sweepora
