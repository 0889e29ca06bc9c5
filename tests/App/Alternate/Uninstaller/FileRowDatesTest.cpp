/*
 * Draws the same sample file in many kinds of list row and checks whether, and how, each shows the
 * file's date. Every entry of the table pairs a list factory with the function that registers its
 * cell, and names the date style expected. For each entry the test builds an outline with one row,
 * has the cell made, and looks for the date among the texts shown. List and cell are tied together
 * by the identifier "row", which both sides must use.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Alternate/Maintenance/VelmoraMaintenanceDetailDD.h"
#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Alternate/Results/Lists/VelmoraDuplicateDetailDetailDD.h"
#include "App/Alternate/Uninstaller/Lists/VelmoraPrivacyLists.h"
#include "App/Alternate/Uninstaller/Lists/VelmoraUninstallerLists.h"
#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"
#include "App/Screens/Ntfs/USBDetailLists.h"
#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/Screens/Privacy/PrivacyListSources.h"
#include "App/Screens/Uninstaller/UninstallerLists.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"
#include "tests/Support/OutlineRows.h"

namespace sweepora {
namespace {

// Shared by the outline, its column and the alternate cells, so a date field is laid out for the
// same width it is checked against.
constexpr double rowWidth = 640;
constexpr const char* shownDate = "2024/03/07";

// Builds the date in local time. Noon keeps it twelve hours from either midnight, so the day shown
// stays the 7th. Years count from 1900 and months from 0, so 2024 is stored as 124 and March as 2;
// -1 leaves it to mktime to work out daylight saving.
platform::Date noonOfTheSeventh() {
    std::tm parts{};
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 2;
    parts.tm_mday = 7;
    parts.tm_hour = 12;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// One kind of file row: its list, the cell it is drawn in, and the date it gives (none, or the
// theme key of its font and the background of its field).
struct RowKind {
    // Added to the failure messages, since one loop runs through all the kinds.
    std::string name;
    std::function<std::shared_ptr<DetailDetailDD>(std::vector<DetailInfoPtr>)> list;
    std::function<void(platform::OutlineView&, const std::string&)> cell;
    // Without a value the row must show no date at all.
    std::optional<std::string> dateFont;
    // Without a value the date field must have no background. The default lets entries leave it
    // out.
    std::optional<platform::Color> dateBackground = std::nullopt;
};

// Returns a factory for one list type. List has to derive from DetailDetailDD for its pointer to
// fit RowKind::list, and "row" must match the identifier the cell is registered under.
template <class List>
auto make() {
    return [](std::vector<DetailInfoPtr> details) { return std::make_shared<List>(std::move(details), "row"); };
}

void fileRow(platform::OutlineView& outline, const std::string& id) { DetailDetailCellView::registerIn(outline, id); }

// These cells also need the row's width when they are registered, unlike those of fileRow.
void alternateRow(platform::OutlineView& outline, const std::string& id) {
    VelmoraDetailDetailCellView::registerIn(outline, id, rowWidth);
}

class FileRowDates : public test::AlternateFixture {};

// A file row gives a date only where its list gives one: the alternate skin's file rows (results,
// leftovers) and the picture list's rows, in the date's own font, right-aligned, inside the row and
// clear of its other texts; the duplicate copies' date in the size's font on a pale grey. The
// standard skin's file tree (junk, photo junk, large and old files, duplicates, leftovers, volumes,
// maintenance items, privacy traces) and the alternate maintenance and privacy rows give none.
TEST_F(FileRowDates, OnlyTheRowsThatGiveADateShowIt) {
    // Several kinds share a cell on purpose: alternateRow draws the alternate files with a date
    // and the alternate maintenance items without one, so it is the list and not the cell that
    // decides.
    const std::vector<RowKind> kinds{
        {"file tree", make<DetailDetailDD>(), fileRow, std::nullopt},
        {"photo junk", make<iPhotoJunkDetailDetailDD>(), fileRow, std::nullopt},
        {"duplicates", make<DuplicateDetailDetailDD>(), DuplicateDetailCellView::registerIn, std::nullopt},
        {"leftovers", make<UninstallerDetailDetailDD>(), fileRow, std::nullopt},
        {"volume items", make<USBDetailDetailDD>(), fileRow, std::nullopt},
        {"maintenance items", make<MaintenanceDetailDetailDD>(), fileRow, std::nullopt},
        {"privacy traces", make<PrivacyDetailDetailDD>(), PrivacyDetailCellView::registerIn, std::nullopt},
        {"pictures", make<SimilarDetailListDD>(), SimilarListCellView::registerIn, "detail_detail_date_font"},
        {"alternate files", make<VelmoraDetailDetailDD>(), alternateRow, "detail_detail_date_font"},
        {"alternate leftovers", make<VelmoraUninstallerDetailDetailDD>(), alternateRow, "detail_detail_date_font"},
        {"alternate duplicates", make<VelmoraDuplicateDetailDetailDD>(),
         [](platform::OutlineView& outline, const std::string& id) {
             VelmoraDuplicateDetailDetailCellView::registerIn(outline, id, rowWidth);
         },
         "detail_detail_size_font", platform::Color::rgba(248.0 / 255, 248.0 / 255, 248.0 / 255)},
        {"alternate maintenance items", make<VelmoraMaintenanceDetailDD>(), alternateRow, std::nullopt},
        {"alternate privacy traces", make<VelmoraPrivacyDetailDetailDD>(),
         [](platform::OutlineView& outline, const std::string& id) {
             VelmoraPrivacyDetailDetailCellView::registerIn(outline, id, rowWidth);
         },
         std::nullopt},
    };
    for (const auto& kind : kinds) {
        // Made anew for each kind, so no list sees a node another has handled. Neither the name,
        // the path nor the size of 2048 contains "2024", which leaves the date as the one text the
        // search below can find.
        const auto file = DetailInfo::make({.title = "letter.txt",
                                            .size = 2048,
                                            .kind = DetailKind::File,
                                            .date = noonOfTheSeventh(),
                                            .url = platform::URL::fileURLWithPath("/data/letter.txt")});
        auto list = kind.list({file});
        auto outline = platform::OutlineView::make({0, 0, rowWidth, 300});
        outline->addTableColumn(platform::TableColumn::make("file", rowWidth));
        kind.cell(*outline, "row");
        outline->setDataSource(list);
        outline->setDelegate(list);
        // The list takes in its details before the outline reloads, so that the outline finds the
        // row when it asks.
        list->reloadDetails(list->details);
        outline->reloadData();
        ASSERT_EQ(outline->numberOfRows(), 1) << kind.name;
        // The last argument has the cell made if it does not exist yet.
        const auto cell = outline->viewAt(0, 0, true);
        ASSERT_NE(cell, nullptr) << kind.name;
        const auto texts = testsupport::shownTextFields(*cell);
        std::shared_ptr<platform::TextField> date;
        // Goes on after the first match, so that a date shown in two fields is reported.
        for (const auto& text : texts) {
            if (text->stringValue().find("2024") == std::string::npos) continue;
            EXPECT_FALSE(date) << kind.name << ": two fields give the date";
            date = text;
        }
        EXPECT_EQ(bool(date), kind.dateFont.has_value()) << kind.name;
        // A missing or unwanted date has been reported by the line above; the loop moves on to the
        // next kind instead of dereferencing null.
        if (!date || !kind.dateFont) continue;
        EXPECT_EQ(date->stringValue(), shownDate) << kind.name;
        // Reads the attributes at the first character: they must be the theme font of this kind
        // together with right alignment.
        EXPECT_EQ(date->attributedStringValue().attributes(0),
                  UIUtil::getAttribute(UIInfo::nsMyUI(*kind.dateFont), platform::TextAlignment::right))
            << kind.name;
        // Compares two optional colours, so a plain row passes when neither side has one. The
        // alternate duplicates expect 248/255, about 0.97, in each channel.
        EXPECT_EQ(date->backgroundColor, kind.dateBackground) << kind.name;
        EXPECT_TRUE(cell->bounds().contains(date->frame())) << kind.name;
        for (const auto& text : texts) {
            // An empty field draws nothing, so it may lie under the date.
            if (text == date || text->stringValue().empty()) continue;
            EXPECT_FALSE(text->frame().intersects(date->frame())) << kind.name << ": over " << text->stringValue();
        }
    }
}

}  // namespace
}  // namespace sweepora
