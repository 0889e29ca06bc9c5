/*
 * Runs the skin's styling helpers on freshly made controls and reads back what they left there:
 * state, text, frame, colours, font and layer. Expected colours and fonts are mostly looked up
 * through UIInfo and UIUtil under the skin's entry names, so a changed skin value moves both sides
 * of a check, while corner radii and line widths are fixed numbers. Several controls start with
 * stale content, so a helper that leaves a field alone is caught. Each test makes its own controls
 * and passes none of them on to the next.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

using AlternateStylingTest = test::AlternateFixture;

// The box is on when all categories are on, and off when all are off or there are none. Everything
// else is mixed, including a category that is itself mixed: {1, -1, 1} gives mixed although no
// category is off. The label turns to "Deselect All" only for the fully on case, so a mixed box
// still offers "Select All".
TEST_F(AlternateStylingTest, TheLeftSelectAllBoxFollowsTheCategoryStates) {
    const std::vector<std::tuple<std::vector<int64_t>, int, std::string>> cases{
        {{1, 1, 1}, platform::stateOn, "Deselect All"},  {{0, 0}, platform::stateOff, "Select All"},
        {{}, platform::stateOff, "Select All"},          {{1, -1, 1}, platform::stateMixed, "Select All"},
        {{1, 0, 1}, platform::stateMixed, "Select All"}, {{0, -1}, platform::stateMixed, "Select All"},
    };
    for (const auto& [states, box, label] : cases) {
        std::vector<CategoryInfo> categories;
        for (const auto state : states) categories.push_back(CategoryInfo{.state = state});
        auto check = platform::Button::checkBox("");
        // The box must accept the third state before the mixed cases can show on it.
        check->setAllowsMixedState(true);
        // Starting from on with a stale label means the off and mixed cases pass only if the
        // helper writes both controls, even for an empty list.
        check->setState(platform::stateOn);
        auto text = platform::TextField::label("stale");
        AlternateStyling::updateLeftSelectAll(*check, *text, categories);
        EXPECT_EQ(check->state(), box) << states.size();
        EXPECT_EQ(text->stringValue(), label);
    }
}

// Only the thickness changes: 120 x 9 becomes 120 x 1, and 9 x 70 becomes 1 x 70. The length along
// the line is kept from the frame the layout gave.
TEST_F(AlternateStylingTest, SeparatorsBecomeOnePointLinesAlongTheirLength) {
    auto horizontal = platform::Box::make({5, 5, 120, 9});
    auto vertical = platform::Box::make({5, 5, 9, 70});
    AlternateStyling::setHorizontalLine(*horizontal, platform::Color::redColor());
    AlternateStyling::setVertacilLine(*vertical, platform::Color::redColor());
    EXPECT_EQ(horizontal->frame().size, (platform::Size{120, 1}));
    EXPECT_EQ(vertical->frame().size, (platform::Size{1, 70}));
    // In AppKit a box's border colour applies only to the custom type, so the type matters as much
    // as the colour.
    EXPECT_EQ(horizontal->boxType, platform::Box::Type::custom);
    EXPECT_EQ(vertical->borderColor, platform::Color::redColor());
}

TEST_F(AlternateStylingTest, TheSortPopUpAndTheSearchFieldTakeTheSkinsLook) {
    auto sort = platform::PopUpButton::make();
    sort->addItems({"Name", "Size"});
    AlternateStyling::setPopup(*sort);
    const auto entry = UIInfo::nsMyUI("sortby_button_font");
    // Each menu item gets a styled title that repeats its plain title, so the two must stay equal
    // or the open menu would read differently from the item's title.
    for (const auto& item : sort->menu()->items()) {
        ASSERT_TRUE(item->attributedTitle);
        EXPECT_EQ(item->attributedTitle->string(), item->title);
        EXPECT_EQ(item->attributedTitle->attributes(0).foregroundColor, UIInfo::textColor(entry));
    }
    // Styling the items leaves the button's own title empty. It is filled from the chosen item
    // when the button draws, so the checks on its text and colour have to come after the draw
    // below.
    EXPECT_EQ(sort->attributedTitle().string(), "");
    // Drawn, the pop-up shows its chosen item in the skin's sort font, as a person sees it.
    sort->draw(sort->bounds());
    EXPECT_EQ(sort->title(), "Name");
    EXPECT_EQ(sort->attributedTitle().attributes(0).foregroundColor, UIInfo::textColor(entry));
    // The layer is dereferenced on the next line, so its absence has to end the test here.
    ASSERT_TRUE(sort->layer());
    EXPECT_EQ(sort->layer()->backgroundColor(), UIInfo::buttonColor(entry)) << "the text reads on its own colour";
    EXPECT_EQ(sort->contentTintColor(), platform::Color::black());
    auto search = platform::SearchField::make();
    AlternateStyling::setSearchTitle(*search);
    EXPECT_EQ(search->placeholderString, AlternateStyling::displayText("Search"));
    // The empty field draws its placeholder in the skin's search font, not the field's own.
    const auto drawn = search->lines();
    ASSERT_FALSE(drawn.empty());
    // The expected look is built from the same text and the search font entry, then compared at
    // the first character, which stands for the whole run.
    const auto placeholder = UIUtil::getStringAttribute(search->placeholderString, UIInfo::nsMyUI("search_font"),
                                                        platform::TextAlignment::left);
    EXPECT_EQ(drawn.front().string(), search->placeholderString);
    EXPECT_EQ(drawn.front().attributes(0).font, placeholder.attributes(0).font);
    EXPECT_EQ(drawn.front().attributes(0).foregroundColor, placeholder.attributes(0).foregroundColor);
    EXPECT_EQ(search->layer()->cornerRadius(), 4.0);
    EXPECT_EQ(search->layer()->borderColor(), UIInfo::nsColor("search_board_color"));
}

// One set of views is laid out three times, so each call must overwrite what the one before it
// left. The title goes through displayText, while this description comes back unchanged.
TEST_F(AlternateStylingTest, TheScanLayoutShowsTheDelegatesTextsAndTheScreensOwnImage) {
    auto title = platform::TextField::label("");
    auto desc = platform::TextField::label("");
    auto image = std::make_shared<platform::ImageView>();
    auto ring = platform::View::make({0, 0, 100, 100});
    auto root = platform::View::make({0, 0, 600, 400});
    auto backdrop = std::make_shared<ScanBtnBGView>(platform::Rect{0, 0, 200, 40});
    auto path = platform::TextField::label("/old/path");
    auto back = std::make_shared<NewBackBtnView>();
    auto scan = std::make_shared<BtnView>();
    auto viewButton = std::make_shared<WatchBtnView>();
    auto backTitle = platform::TextField::label("");
    // The helper works on these views in place: the checks read the same locals after each call.
    const AlternateStyling::ScanLayoutViews views{*title, *desc, *image, *ring,       *root,     *backdrop,
                                                  *path,  *back, *scan,  *viewButton, *backTitle};
    // The target can be any shared object, since only its identity is compared. An int is enough
    // to tell it from no target.
    const auto target = std::make_shared<int>(0);
    FeatureInfo shown;
    shown.title = "Trash Bins";
    shown.description = "No description key";
    // The plain pass comes first, while the View button's layer has no colour yet. The yellow pass
    // then shows that a second layout of the same views adds it.
    for (const bool yellow : {false, true}) {
        AlternateStyling::setScanLayout(views, shown, std::nullopt, target, {"Back to Cleaner", yellow});
        EXPECT_EQ(title->stringValue(), AlternateStyling::displayText("Trash Bins"));
        EXPECT_EQ(desc->stringValue(), "No description key");
        EXPECT_EQ(image->image(), nullptr);
        // The ring is hidden through its alpha.
        EXPECT_EQ(ring->alphaValue(), 0);
        EXPECT_EQ(path->stringValue(), "");
        EXPECT_EQ(back->toolTip, AlternateStyling::displayText("Back to Cleaner"));
        EXPECT_EQ(backTitle->stringValue(), AlternateStyling::displayText("Back"));
        // The two buttons have different types, so both are cast to their common base to share one
        // set of checks.
        for (const auto* button :
             {static_cast<platform::Button*>(scan.get()), static_cast<platform::Button*>(viewButton.get())}) {
            const auto cell = std::dynamic_pointer_cast<CenterBtnCellView>(button->cell());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->backgroundColor, UIInfo::nsColor("clean_main_btn_color"));
            EXPECT_EQ(button->layer()->cornerRadius(), 20.0);
            EXPECT_EQ(button->target(), target);
        }
        // Without the yellow flag the layer has no background at all, which is not the same as the
        // clear colour the backdrop gets.
        EXPECT_EQ(viewButton->layer()->backgroundColor(),
                  yellow ? std::optional(platform::Color::yellowColor()) : std::nullopt);
        EXPECT_EQ(backdrop->layer()->backgroundColor(), platform::Color::clear());
    }
    // Without a delegate's feature the texts are empty.
    AlternateStyling::setScanLayout(views, std::nullopt, std::nullopt, target, {"Back to ToolKit", false});
    // The title still held the Trash Bins text from the loop, so an empty string shows it was
    // cleared. The tooltip comes from the last argument and does not depend on a feature.
    EXPECT_EQ(title->stringValue(), "");
    EXPECT_EQ(back->toolTip, AlternateStyling::displayText("Back to ToolKit"));
}

}  // namespace
}  // namespace sweepora
