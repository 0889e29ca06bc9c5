/*
 * Checks how colours, gradients and fonts are looked up by key and how UIUtil puts them on
 * buttons, layers, dialogs and titles. StyleTest writes one small light and one small dark table
 * into a temporary bundle, and the lookups pick between them by the current colour model. That
 * model, the theme cache, the modal host and the chosen language are shared by the whole process,
 * so state is reset before a test or put back at its end. The title wrapping test needs no tables
 * and stands on its own.
 */
#include <gtest/gtest.h>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

using platform::Color;
using platform::PlistValue;

class StyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test writes its tables into a new bundle, so entries cached from an earlier test
        // must go before the first lookup.
        ThemeTable::clearCache();
        UIInfo::reset();
        platform::ModalHost::shared().reset();
        // Both tables hold the same keys and differ only in the red of x_color, so that one
        // component tells which table was read. The second gradient stop leaves its alpha out on
        // purpose.
        const auto table = [](int red) {
            return PlistValue::Dictionary{
                {"x_color", PlistValue::Dictionary{{"red", red}, {"blue", 51}, {"alpha", 0.5}}},
                {"x_gradual", PlistValue::Dictionary{{"colors", PlistValue::Array{
                                                                    PlistValue::Dictionary{{"green", 255}, {"alpha", 1}},
                                                                    PlistValue::Dictionary{{"red", 255}}}}}}};
        };
        fixture.writePlist("SweeporaLightUI.plist", table(255));
        fixture.writePlist("SweeporaDarkUI.plist", table(0));
    }
    test::UiFixture fixture;
};

TEST_F(StyleTest, ColorModelStartsFromTheFirstSetWindowController) {
    const auto dark = platform::Window::make({{0, 0}, {10, 10}});
    dark->setAppearance(platform::Appearance::darkAqua());
    using Source = UIInfo::AppearanceSource;
    // The two kinds of nothing differ: `unset` returns an empty optional, while `noWindow` returns
    // a filled optional that holds a null window.
    const Source unset = [] { return std::nullopt; };
    const Source noWindow = [] { return std::optional<std::shared_ptr<platform::Window>>(nullptr); };
    const Source darkWindow = [dark] { return std::optional(dark); };
    // The first source that returns a filled optional decides. An unset one is passed over, so
    // {unset, darkWindow} is dark, but a null window ends the search as "Light" even with a dark
    // window behind it.
    const std::pair<std::vector<Source>, const char*> cases[] = {
        {{}, "Light"}, {{unset, darkWindow}, "Dark"}, {{noWindow, darkWindow}, "Light"}, {{unset, unset}, "Light"}};
    for (const auto& [sources, expected] : cases) {
        // Without the reset, the model of the previous row could answer for this one.
        UIInfo::reset();
        UIInfo::setAppearanceSources(sources);
        EXPECT_EQ(UIInfo::colorModel(), expected);
    }
}

TEST_F(StyleTest, ColorModelForAnAppearanceTestsForTheDarkAquaName) {
    // The name has to contain "DarkAqua": the high contrast variant does, while "VibrantDark" has
    // only "Dark" and counts as light.
    EXPECT_EQ(UIInfo::colorModelFor({"NSAppearanceNameDarkAqua"}), "Dark");
    EXPECT_EQ(UIInfo::colorModelFor({"NSAppearanceNameDarkAquaHighContrast"}), "Dark");
    EXPECT_EQ(UIInfo::colorModelFor({"NSAppearanceNameVibrantDark"}), "Light");
    EXPECT_EQ(UIInfo::colorModelFor({"NSAppearanceNameAqua"}), "Light");
}

TEST_F(StyleTest, LookupsDivideComponentsButNotAlphasAndFollowTheAppearance) {
    // Components are divided by 255 and alpha is taken as written: 255 gives 1, 51 gives 0.2, the
    // absent green gives 0, and 0.5 stays 0.5.
    EXPECT_EQ(UIInfo::nsColor("x_color"), Color::rgba(1, 0, 0.2, 0.5));
    // A stop without an alpha comes out fully transparent, here the red one.
    EXPECT_EQ(UIInfo::nsGradualColor("x_gradual"), (std::vector{Color::rgba(0, 1, 0, 1), Color::rgba(1, 0, 0, 0)}));
    EXPECT_TRUE(UIInfo::nsGradualColor("x_color").empty());
    UIInfo::setColorModel("Dark");
    EXPECT_EQ(UIInfo::nsColor("x_color").red, 0);
    EXPECT_EQ(UIInfo::AllUIs().size(), 2u);
}

TEST_F(StyleTest, UnknownFontNamesStillStyle) {
    MyUI ui;
    ui.name = "No Such Font";
    ui.size = 20;
    // The result equals the plain font even though size 20 was asked for.
    EXPECT_EQ(UIUtil::font(ui), platform::Font::plain());
    EXPECT_TRUE(UIInfo::nsFont("x_color").isSystem);  // "Arial" is not installed here
    EXPECT_EQ(UIUtil::setAttributedString("t", "No Such Font", 9).attributes(0).foregroundColor, Color::white());
}

TEST_F(StyleTest, ButtonBackgroundOnlyWhenAskedOrVisible) {
    struct Case {
        double balpha;
        bool addBgColor;
        std::optional<Color> layerColor;
    };
    // A layer colour is set when balpha is above 0 or when the caller asks for it. In the last row
    // it is asked for at alpha 0, so the colour is there but transparent, which is not the same as
    // none.
    const Case cases[] = {{0, false, std::nullopt},
                          {0.3, false, Color::rgba(1, 0, 0, 0.3)},
                          {0, true, Color::rgba(1, 0, 0, 0)}};
    for (const auto& c : cases) {
        MyUI ui;
        ui.bred = 255;
        ui.balpha = c.balpha;
        platform::Button button;
        UIUtil::setBtnAttribute(button, "Scan", ui, c.addBgColor);
        EXPECT_EQ(button.attributedTitle().string(), "Scan");
        EXPECT_EQ(button.bezelStyle(), platform::BezelStyle::texturedSquare);
        // A button without a layer and a layer without a colour both count as no background here.
        EXPECT_EQ(button.layer() ? button.layer()->backgroundColor() : std::nullopt, c.layerColor) << c.balpha;
        // The background behind the text follows the flag alone: the second row paints the layer
        // at 0.3 yet leaves the text without one.
        EXPECT_EQ(button.attributedTitle().attributes(0).backgroundColor.has_value(), c.addBgColor);
    }
}

TEST_F(StyleTest, GradientLayersRunAlongTheVerticalAxis) {
    const auto layer = UIUtil::getLayer({{1, 2}, {30, 40}}, {Color::black(), Color::white(), Color::gray()});
    // The stops are spread evenly from 0 to 1, so the middle one of three sits at 0.5.
    EXPECT_EQ(layer->locations(), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(layer->startPoint(), (platform::Point{0, 0}));
    EXPECT_EQ(layer->endPoint(), (platform::Point{0, 1}));
    EXPECT_EQ(layer->frame(), (platform::Rect{{1, 2}, {30, 40}}));
}

TEST_F(StyleTest, QuestionDialogAnswersCancelOnReturnAndShowsTranslatedTitles) {
    fixture.writeResource("fr.lproj/English.strings", "\"Confirm\" = \"Confirmer\";\n\"Cancel\" = \"Annuler\";\n");
    // The table must be written before the change, because the change is what loads it.
    SwitchLanguageService::changeLanguage("fr");
    auto& host = platform::ModalHost::shared();
    std::vector<std::string> titles;
    // The handler sees the dialog while it is up, notes each button as "title|key" and then
    // answers with the Return key.
    host.setHandler([&](const platform::ModalHost::Request& request) {
        for (const auto& button : request.alert->buttons()) titles.push_back(button->title() + "|" + button->keyEquivalent());
        platform::ModalHost::Answer answer;
        answer.key = "\r";
        return std::optional(answer);
    });
    // Return belongs to the second button, Cancel, so pressing it without reading the dialog does
    // not confirm.
    EXPECT_FALSE(UIUtil::dialogOKCancel("Delete?", "Really"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Confirmer|", "Annuler|\r"}));
    // The handler is removed so that the answers given ahead by pressButton are used; index 0 is
    // the confirming button.
    host.setHandler({});
    host.pressButton(0);
    EXPECT_TRUE(UIUtil::dialogOKCancel("Delete?", "Really"));
    host.pressButton(0);
    EXPECT_TRUE(UIUtil::dialogAlert("Done", ""));
    // The language outlives this test, so it is put back for those that follow.
    SwitchLanguageService::changeLanguage("en");
}

// A Japanese row title that takes two lines breaks after its particle, where a reader breaks it,
// rather than before its last character, and keeps that break when the row takes a little of its
// width; one without a particle breaks near its middle, never before a small kana; where the rest
// would not fit under the part before the particle, the title wraps as it may.
TEST(WrapTitleTest, AJapaneseTitleBreaksAfterItsParticleOrNearItsMiddle) {
    // `user` has five characters and ends in the particle; `autostart` has four and so fits on a
    // line as wide as `user`.
    const std::string user = "\u30E6\u30FC\u30B6\u30FC\u306E", autostart = "\u81EA\u52D5\u8D77\u52D5";
    // Ten characters, twice as many as `user`, so a field narrowed to break after the particle
    // could not hold them on its second line.
    const std::string longer = "\u81EA\u52D5\u8D77\u52D5\u3059\u308B\u9805\u76EE\u4E00\u89A7";
    struct Case {
        std::string name, text;
        double room;                     // as wide as this text
        std::vector<std::string> lines;  // none: as the field wraps it unnarrowed
    };
    // In the last row the middle of nine characters falls after the fifth, but the sixth and
    // seventh are small kana, so the break moves on to after the seventh, leaving two for the
    // second line.
    const std::vector<Case> cases{
        {"after the particle", user + autostart, 0, {user, autostart}},
        {"the rest longer than the first part", user + longer, 0, {}},
        {"no particle", autostart + autostart, 0, {autostart, autostart}},
        // "File cache": the middle falls before small kana (ャ, ッ), which no line starts with.
        {"a small kana never starts a line",
         "\u30D5\u30A1\u30A4\u30EB\u30AD\u30E3\u30C3\u30B7\u30E5",
         0,
         {"\u30D5\u30A1\u30A4\u30EB\u30AD\u30E3\u30C3", "\u30B7\u30E5"}},
    };
    const auto linesOf = [](const platform::TextField& field) {
        std::vector<std::string> shown;
        for (const auto& part : field.lines()) shown.push_back(part.string());
        return shown;
    };
    for (const auto& c : cases) {
        // One character short of the whole title, in the field's own font.
        const auto title = platform::TextField::label(c.text);
        // Each of these characters takes three bytes in UTF-8, so cutting three bytes drops
        // exactly one character.
        const std::string most = c.text.substr(0, c.text.size() - 3);
        const auto font = title->attributedStringValue().attributes(0);
        const double width = platform::TextMeasurer::size(platform::AttributedString(most, font)).width + 4;
        const platform::Rect line{10, 40, width, 20}, room{10, 20, width, 60};
        UIUtil::wrapTitle(*title, line, room);
        // A second field with the same text and the full room shows where the text breaks when
        // nothing narrows it.
        const auto natural = platform::TextField::label(c.text);
        natural->maximumNumberOfLines = 2;
        natural->setFrame(room);
        // If the title fitted on one line, the comparisons below would prove nothing, so the test
        // stops here.
        ASSERT_EQ(linesOf(*natural).size(), 2u) << c.name;
        EXPECT_EQ(linesOf(*title), c.lines.empty() ? linesOf(*natural) : c.lines) << c.name;
        // A break may be forced only by giving up width on the right: the left edge stays put and
        // the right edge stays within the room.
        EXPECT_EQ(title->frame().minX(), room.minX()) << c.name;
        EXPECT_LE(title->frame().maxX(), room.maxX()) << c.name;
        // A title that wraps as it may has no chosen break to keep, and a narrower field may move
        // it.
        if (c.lines.empty()) continue;
        // A row that then takes a little of the field's width for its size keeps the break.
        title->setFrameSize({title->frame().width() - 2, title->frame().height()});
        EXPECT_EQ(linesOf(*title), c.lines) << c.name << ", two points narrower";
    }
}

}  // namespace
}  // namespace sweepora
