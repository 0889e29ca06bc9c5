/*
 * Drives the button, cell, link field and backdrop widgets through their event and drawing
 * methods, then reads back images, cursor, layers and recorded drawing. Tests built on the
 * WidgetTest fixture first reset the static state that themes, colours and named images share.
 * Drawing tests install a recording context with a Scope, draw, and compare the records in the
 * order of the calls. Small subclasses also keep opacities, attributed texts and the frames that
 * cells hand to inherited drawing.
 */
#include <gtest/gtest.h>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "App/UI/Widgets/VelmoraBtnBackgroundView.h"
#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/UI/Support/TrackingPlacings.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

using platform::Cursor;
using platform::Event;
using platform::Rect;

// A button without an image yields "(none)", so a test compares plain strings and never
// dereferences a null image.
std::string imageName(const platform::Button& button) { return button.image() ? button.image()->name() : "(none)"; }

// The caches and colour settings are static and outlive a test object, so they are reset before
// each test. The feature button test, for one, sets the "Dark" colour model and ends without
// setting it back.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.useShippedResources();
        ThemeTable::clearCache();
        UIInfo::reset();
        platform::Image::clearNamedCache();
    }
    test::UiFixture fixture;
};

TEST_F(WidgetTest, CheckBoxShowsTheImageOfEachStateOnEveryAssignment) {
    auto box = std::make_shared<CheckBtn>();
    // Construction picks no image; the first setState() does.
    EXPECT_EQ(imageName(*box), "(none)");
    // Off comes twice in a row: assigning the state the box already has must leave its image in
    // place.
    for (const auto& [state, image] : {std::pair{platform::stateMixed, "Mix"}, {platform::stateOn, "On"},
                                       {platform::stateOff, "Off"}, {platform::stateOff, "Off"}}) {
        box->setState(state);
        EXPECT_EQ(imageName(*box), image);
    }
    // A new image name takes effect only when its state is next assigned. The box is Off here, so
    // "Off" stays; the later change to On finds no such image and clears the picture instead of
    // keeping the old one.
    box->onStateImage = "NoSuchImage";
    EXPECT_EQ(imageName(*box), "Off");
    box->setState(platform::stateOn);
    EXPECT_EQ(imageName(*box), "(none)");
    box->setState(7);  // not a selection state: the image stays
    EXPECT_EQ(imageName(*box), "(none)");
}

// Keeps how opaque each image was drawn.
class OpacityKeepingContext : public platform::RecordingGraphicsContext {
public:
    using RecordingGraphicsContext::RecordingGraphicsContext;
    // Forwards first, so the usual record is made as well; opacities then gets one entry per call,
    // in drawing order.
    void drawImage(const platform::Image& image, const Rect& rect, double opacity) override {
        RecordingGraphicsContext::drawImage(image, rect, opacity);
        opacities.push_back(opacity);
    }
    std::vector<double> opacities;
};

// A result list's box that takes no clicks looks so: its picture is faded, whatever its state.
TEST_F(WidgetTest, ADisabledListBoxIsDrawnFaded) {
    const auto box = CheckBtn::box({{0, 0}, {18, 18}});
    OpacityKeepingContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    // Each state is drawn enabled and then disabled, so three states give six opacities, with
    // enabled at the even indexes and disabled at the odd ones.
    for (const int state : {platform::stateOff, platform::stateOn, platform::stateMixed}) {
        box->setState(state);
        box->setEnabled(true);
        box->draw(box->bounds());
        box->setEnabled(false);
        box->draw(box->bounds());
    }
    // Fatal on a mismatch, because the loop below indexes up to 5.
    ASSERT_EQ(context.opacities.size(), 6u);
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(context.opacities[i], 1);
        // Only an upper bound is fixed for the fade, so its exact strength can change without
        // touching this test.
        EXPECT_LT(context.opacities[i + 1], 0.5);
    }
}

TEST_F(WidgetTest, HoverButtonsSwapImagesAndCursor) {
    HomeBackView home;
    NewBackBtnView back;
    // At rest from the start, before any page sets an image.
    EXPECT_EQ(imageName(home), "Home");
    EXPECT_EQ(imageName(back), "Back");
    // The handlers are called directly with an empty event, so no window is needed. The hover
    // picture is the resting name with a "c" in front: "Home" becomes "cHome".
    home.mouseEntered({});
    EXPECT_EQ(imageName(home), "cHome");
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    home.mouseExited({});
    EXPECT_EQ(imageName(home), "Home");
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    back.mouseEntered({});
    EXPECT_EQ(imageName(back), "cBack");
    back.mouseExited({});
    EXPECT_EQ(imageName(back), "Back");
}

TEST_F(WidgetTest, LinkFieldHandsItsPathToItsCallback) {
    EnterCallBackTextField field;
    field.mouseDown({});  // no callback: nothing happens
    std::vector<std::optional<platform::URL>> calls;
    field.callBack = [&](const std::optional<platform::URL>& url) { calls.push_back(url); };
    // A click without a path still reaches the callback, with an empty optional, so a callback has
    // to check the URL before it uses it.
    field.mouseDown({});
    field.path = platform::URL::fromString("https://example.org/guide");
    field.mouseDown({});
    // Three clicks give two calls, since the first came before a callback was set.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0]);
    EXPECT_EQ(calls[1], field.path);
}

TEST(LinkFieldTest, OnlyHttpAndHttpsWithAHostAreWebLinks) {
    const std::pair<const char*, bool> cases[] = {{"https://example.org/x", true}, {"http://example.org", true},
                                                  {"file:///etc/passwd", false},  {"javascript:alert(1)", false},
                                                  {"ftp://example.org/", false},  {"https:///nohost", false}};
    for (const auto& [text, web] : cases) {
        const auto url = platform::URL::fromString(text);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(EnterCallBackTextField::isWebLink(*url), web) << text;
    }
}

// The buttons, the back buttons, the link field and the backdrops add a tracking rectangle each
// time they are placed in a window, over their bounds then; a view grown later keeps its rectangles.
TEST_F(WidgetTest, TrackingRectanglesCoverTheBoundsOfEachPlacingAndStayAsTheyAre) {
    const Rect frame{{0, 0}, {100, 40}};
    // The helper takes any View, so another widget that should add a tracking rectangle per
    // placing can simply join this list.
    const std::vector<std::shared_ptr<platform::View>> views = {
        std::make_shared<BtnView>(frame), std::make_shared<WatchBtnView>(frame), std::make_shared<ScanBtnBGView>(frame),
        std::make_shared<BtnBackgroundView>(frame), std::make_shared<VelmoraBtnBackgroundView>(frame),
        std::make_shared<HomeBackView>(frame), std::make_shared<NewBackBtnView>(frame),
        std::make_shared<EnterCallBackTextField>(frame)};
    for (const auto& view : views) test::expectATrackingRectangleForEachPlacing(view);
}

// Records the frames the inherited drawing is given.
template <typename Cell>
struct ProbeCell : Cell {
    std::vector<Rect> bezels;
    std::vector<Rect> images;
    std::vector<Rect> titles;
    // Only records: the inherited bezel is not painted. The frame is the one the cell's draw() has
    // already enlarged.
    void drawBezel(const Rect& frame, platform::View&) override { bezels.push_back(frame); }
    void drawImage(const platform::Image& image, const Rect& frame, platform::View& view) override {
        Cell::drawImage(image, frame, view);
    }
    platform::Rect drawTitle(const platform::AttributedString& t, const Rect& frame, platform::View& view) override {
        const Rect moved = Cell::drawTitle(t, frame, view);
        // Keeps the frame as it was passed in; the rectangle the cell gives back goes only to the
        // caller.
        titles.push_back(frame);
        return moved;
    }
};

TEST_F(WidgetTest, CellsMoveTheirParts) {
    platform::Button control;
    ProbeCell<BackBtnCellView> back;
    back.draw({{0, 0}, {30, 20}}, control);
    // The bezel grows by 10 points on all four sides: 30 + 2 * 10 = 50 wide and 20 + 2 * 10 = 40
    // high.
    EXPECT_EQ(back.bezels.front(), (Rect{{-10, -10}, {50, 40}}));

    ProbeCell<CenterBtnCellView> center;
    center.draw({{0, 0}, {120, 40}}, control);
    // Sideways the bezel grows evenly, 10 points each side. In height it does not: 40 becomes 60
    // with the origin at -7.5, so it reaches 7.5 points past one edge and 12.5 past the other.
    EXPECT_EQ(center.bezels.front(), (Rect{{-10, -7.5}, {140, 60}}));
    platform::TextAttributes large;
    large.font = platform::Font::systemFont(16);
    center.setAttributedTitle(platform::AttributedString("Scan", large));
    const double height = platform::TextMeasurer::size(center.attributedTitle()).height;
    // The qualified call bypasses the cell's override and gives the unshifted rectangle, so the
    // test fixes the shift alone and not how a title is centred.
    const Rect inherited = center.ButtonCell::titleRect({{0, 0}, {120, 40}});
    // The shift follows the title's measured height: a title 20 points high would move by 2.5.
    EXPECT_DOUBLE_EQ(center.titleRect({{0, 0}, {120, 40}}).origin.y, inherited.origin.y - height / 8);

    ProbeCell<DNSBtnCellView> dns;
    dns.draw({{0, 0}, {100, 30}}, control);
    EXPECT_EQ(dns.bezels.front(), (Rect{{-10, -10}, {120, 50}}));
    dns.setAttributedTitle(platform::AttributedString("Clean", large));
    const Rect base = dns.ButtonCell::titleRect({{0, 0}, {100, 30}});
    const Rect raised = dns.titleRect({{0, 0}, {100, 30}});
    // The height measured for "Scan" serves for "Clean" too, as both are single lines in the same
    // font. The shift here is a quarter of it, twice that of the centre cell.
    EXPECT_DOUBLE_EQ(raised.origin.y, base.origin.y - height / 4);
    EXPECT_EQ(raised.size, base.size);
}

TEST_F(WidgetTest, CellTitleAndImageOffsets) {
    platform::Button control;
    platform::RecordingGraphicsContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    MainbtnCellView main;
    main.drawImage(*platform::Image::named("On"), {{10, 10}, {120, 120}}, control);
    main.drawTitle(platform::AttributedString("Junk"), {{0, 70}, {160, 20}}, control);
    BackBtnCellView back;
    back.drawTitle(platform::AttributedString("Back"), {{0, 10}, {60, 20}}, control);
    // Records are filtered by kind, so images and texts are indexed separately: texts[0] is the
    // main cell's title and texts[1] the back cell's.
    const auto images = context.records(platform::RecordingGraphicsContext::Kind::drawImage);
    const auto texts = context.records(platform::RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(images.size(), 1u);
    // The image lands 35 points across and 13 points along y from the origin of the frame it was
    // given, {10, 10}.
    EXPECT_EQ(images[0].rect.origin, (platform::Point{45, 23}));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rect.origin.y - 78, 0) << "title moved 8 points down";
    // The back title moves the other way, and by one point only: from 10 to 9.
    EXPECT_EQ(texts[1].rect.origin.y, 9);
}

// Keeps the attributed texts drawn, fonts included.
class TextKeepingContext : public platform::RecordingGraphicsContext {
public:
    using RecordingGraphicsContext::RecordingGraphicsContext;
    // The base class records the rectangle, while texts keeps the string with its attributes. Both
    // grow by one per call, so texts[i] belongs to the drawText record with the same index.
    void drawText(const platform::AttributedString& text, const Rect& rect) override {
        RecordingGraphicsContext::drawText(text, rect);
        texts.push_back(text);
    }
    std::vector<platform::AttributedString> texts;
};

TEST_F(WidgetTest, FeatureTitleTooWideForItsButtonIsDrawnSmallerNotClipped) {
    platform::Button control;
    TextKeepingContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    platform::TextAttributes theme;
    theme.font = platform::Font::systemFont(14);
    // The long title is a single word of forty letters, with no space at which a second line could
    // begin.
    const platform::AttributedString shortTitle("Junk", theme), longTitle(std::string(40, 'W'), theme);
    MainbtnCellView main;
    main.drawTitle(shortTitle, {{0, 70}, {160, 20}}, control);
    main.drawTitle(longTitle, {{0, 70}, {160, 20}}, control);
    ASSERT_EQ(context.texts.size(), 2u);
    EXPECT_EQ(context.texts[0], shortTitle) << "a title that fits is drawn as given";
    // The string has to survive whole; only its font may change.
    EXPECT_EQ(context.texts[1].string(), longTitle.string());
    EXPECT_LT(context.texts[1].runs()[0].attributes.font->pointSize, 14);
    // Half a point of slack allows for rounding in the chosen font size.
    EXPECT_LE(platform::TextMeasurer::size(context.texts[1]).width, 160 + 0.5);
}

// A long title takes two lines in its own font first (a Japanese one broken after its particle);
// only one that two lines do not hold is made smaller.
TEST_F(WidgetTest, FeatureTitleTooWideForOneLineTakesTwoBeforeItShrinks) {
    // The button's width sets the limit checked below. The title frames leave 6 points on each
    // side of it: 6 + 148 + 6 = 160.
    platform::Button control({{0, 0}, {160, 200}});
    TextKeepingContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    platform::TextAttributes latin, japanese;
    latin.font = platform::Font::systemFont(14);
    japanese.font = platform::Font::systemFont(24);
    MainbtnCellView main;
    main.drawTitle(platform::AttributedString("Large and old files", latin), {{6, 70}, {148, 20}}, control);
    main.drawTitle(
        platform::AttributedString("\u5199\u771F\u30E9\u30A4\u30D6\u30E9\u30EA\u306E\u30B8\u30E3\u30F3\u30AF", japanese),
        {{6, 70}, {148, 30}}, control);
    const auto texts = context.records(platform::RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(context.texts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const double size = i == 0 ? 14 : 24;
        EXPECT_EQ(context.texts[i].runs()[0].attributes.font->pointSize, size) << i << ": the theme's font";
        // One letter in the same font gives the height of a single line. A title on one line would
        // measure about 1 of these and one on two lines about 2, so the bound of 1.5 tells them
        // apart without fixing the line spacing.
        const double line = platform::TextMeasurer::size(platform::AttributedString("W", i == 0 ? latin : japanese)).height;
        EXPECT_GT(texts[i].rect.height(), 1.5 * line) << i << ": two lines";
        EXPECT_LE(texts[i].rect.width(), 160 - 2 * MainbtnCellView::titleMargin) << i;
        // The second line adds height but does not move the origin, which is still 70 + 8.
        EXPECT_EQ(texts[i].rect.origin.y, 78) << i << ": below the image, 8 points lower";
    }
    // The cell writes the break into the text as a newline, so the string drawn differs from the
    // title it was given.
    EXPECT_EQ(context.texts[1].string(), "\u5199\u771F\u30E9\u30A4\u30D6\u30E9\u30EA\u306E\n\u30B8\u30E3\u30F3\u30AF");
}

TEST_F(WidgetTest, BackdropShadowsSpreadOnHover) {
    BtnBackgroundView backdrop({{0, 0}, {200, 180}});
    backdrop.mouseEntered({});
    // The hover shadow is the bounds inset by 10: 200 - 20 = 180 and 180 - 20 = 160. At rest the
    // inset is 13, giving 174 by 154, so hovering widens the shadow by 3 points each side and
    // makes it fainter.
    EXPECT_EQ(backdrop.layer()->shadowPath(), platform::BezierPath::rect({{10, 10}, {180, 160}}));
    EXPECT_FLOAT_EQ(backdrop.layer()->shadowOpacity(), 0.2f);
    EXPECT_EQ(backdrop.layer()->shadowOffset(), (platform::Size{0, 0}));
    backdrop.mouseExited({});
    EXPECT_EQ(backdrop.layer()->shadowPath(), platform::BezierPath::rect({{13, 13}, {174, 154}}));
    EXPECT_FLOAT_EQ(backdrop.layer()->shadowOpacity(), 1.0f);

    ScanBtnBGView scan({{0, 0}, {160, 160}});
    scan.mouseExited({});  // never had a layer: no shadow, yet the arrow
    EXPECT_FALSE(scan.layer());
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    scan.mouseEntered({});
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    // Entering creates the layer but gives it a clear shadow; the visible one appears on leaving,
    // inset by 4 (160 - 8 = 152) and offset by 4.
    EXPECT_EQ(scan.layer()->shadowColor(), platform::Color::clear());
    scan.mouseExited({});
    EXPECT_EQ(scan.layer()->shadowPath(), platform::BezierPath::rect({{4, 4}, {152, 152}}));
    EXPECT_EQ(scan.layer()->shadowOffset(), (platform::Size{4, 4}));
    EXPECT_FLOAT_EQ(scan.layer()->shadowOpacity(), 0.5f);
}

TEST_F(WidgetTest, FeatureButtonBuildsEachLookOnceAndKeepsItUntilRefreshed) {
    auto face = platform::View::make({{5, 5}, {150, 150}});
    auto button = std::make_shared<MainBtnView>(Rect{{5, 5}, {150, 150}});
    button->imageName = "system_junk";
    // The gradient goes on this separate view, while the button itself changes only its image and
    // title.
    button->btnShadowView = face;
    button->setTitle("System Junk");

    button->mouseEntered({});
    EXPECT_EQ(imageName(*button), "csystem_junk");
    // This pointer is compared with the face's layer further down: the same pointer means the kept
    // layer was used again, a different one that it was rebuilt.
    const auto hover = std::dynamic_pointer_cast<platform::GradientLayer>(face->layer());
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->colors(), UIInfo::nsGradualColor(MainBtnView::hoverGradient));
    EXPECT_EQ(hover->startPoint(), (platform::Point{0, 1}));
    EXPECT_EQ(hover->cornerRadius(), 5);
    EXPECT_TRUE(hover->masksToBounds());
    EXPECT_EQ(button->attributedTitle().attributes(0).foregroundColor,
              UIInfo::nsColor(MainBtnView::hoverTitle));

    button->mouseExited({});
    EXPECT_EQ(imageName(*button), "system_junk");
    EXPECT_EQ(face->layer(), button->exitedLayer);

    // A new title shows only once the page clears the kept titles.
    button->setTitle("Junk");
    button->mouseEntered({});
    // Entering puts the kept attributed title back on the button, over the text just set.
    EXPECT_EQ(button->attributedTitle().string(), "System Junk");
    EXPECT_EQ(face->layer(), hover);
    // The entry above restored "System Junk", so the new title has to be set again before the kept
    // ones are dropped. The hover and resting titles are kept apart, and both are cleared.
    button->setTitle("Junk");
    button->enterBtnAttri.reset();
    button->exitedBtnAttri.reset();
    button->mouseEntered({});
    EXPECT_EQ(button->attributedTitle().string(), "Junk");

    // The other appearance appears at the next entry after updateCellView(), not before.
    UIInfo::setColorModel("Dark");
    button->updateCellView();
    // updateCellView() leaves the face as it is, so the old gradient stays visible until the
    // pointer enters again.
    EXPECT_EQ(face->layer(), hover);
    button->mouseEntered({});
    // The comparison is reliable because hover still owns the old layer, so a new one cannot
    // occupy the same address.
    EXPECT_NE(face->layer(), hover);
    EXPECT_EQ(button->attributedTitle().attributes(0).foregroundColor, UIInfo::nsColor(MainBtnView::hoverTitle));
}

TEST_F(WidgetTest, FeatureButtonWithoutFaceViewStillChangesImageAndTitle) {
    // With no btnShadowView set there is nothing to take a frame from, so the hover layer is still
    // built, but with an empty frame.
    MainBtnView button;
    button.imageName = "wifi";
    button.mouseEntered({});
    EXPECT_EQ(button.enterLayer->frame(), Rect{});
    EXPECT_EQ(imageName(button), "cwifi");
}

}  // namespace
}  // namespace sweepora
