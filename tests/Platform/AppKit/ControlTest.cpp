/*
 * Drives controls without a display and checks what they hold, send and draw. Input goes in
 * through performClick, through EventSimulator acting on a window, or through a direct setter.
 * Drawing goes into a RecordingGraphicsContext whose records are compared with the expected text
 * and rectangles. Actions are lambdas that count or log into locals of the test, so the order of
 * sending can be checked too. The modal host and the animation clock are shared by the whole
 * process, so tests that use them reset or stop them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/Slider.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

// Each row gives the state before and after one click. With the mixed state allowed, off goes to
// mixed and on goes to off; without it, off and on swap, and a button that starts mixed goes to
// on. A momentary button stays off, and a radio button that is on stays on, since clicking it
// again must not leave its group with nothing chosen.
TEST(Button, ClicksMoveThroughStatesByType) {
    struct Case {
        ButtonType type;
        bool mixed;
        int from, to;
    } cases[] = {
        {ButtonType::momentaryPushIn, false, stateOff, stateOff}, {ButtonType::switch_, false, stateOff, stateOn},
        {ButtonType::switch_, false, stateOn, stateOff},          {ButtonType::switch_, false, stateMixed, stateOn},
        {ButtonType::switch_, true, stateOn, stateOff},           {ButtonType::switch_, true, stateOff, stateMixed},
        {ButtonType::toggle, false, stateOn, stateOff},           {ButtonType::radio, false, stateOn, stateOn},
    };
    for (const auto& c : cases) {
        auto button = Button::make({0, 0, 20, 20});
        button->setButtonType(c.type);
        button->setAllowsMixedState(c.mixed);
        button->setState(c.from);
        int actions = 0;
        button->action = [&](Control& sender) {
            ++actions;
            EXPECT_EQ(static_cast<Button&>(sender).state(), c.to);  // the action sees the new state
        };
        // The action counts even where the state does not move: the momentary and radio rows also
        // expect exactly one.
        button->performClick();
        EXPECT_EQ(button->state(), c.to) << static_cast<int>(c.type) << " from " << c.from;
        EXPECT_EQ(actions, 1);
    }
}

// A subclass following every assignment of the state, as the tri-state box does.
class WatchingButton : public Button {
public:
    using Button::Button;
    // The base runs first, so the button already holds the new state when the value is recorded.
    // What is recorded is the argument, once per call, repeats included.
    void setState(int state) override {
        Button::setState(state);
        seen.push_back(state);
    }
    std::vector<int> seen;
};

TEST(Button, StateChangesFromClicksReachTheOverride) {
    auto window = Window::make({0, 0, 100, 100});
    auto box = std::make_shared<WatchingButton>(Rect{10, 10, 30, 30});
    box->setButtonType(ButtonType::switch_);
    window->contentView()->addSubview(box);
    // A click has to change the state through the virtual setState, not by writing the stored
    // value; otherwise seen would stay empty. From off, two clicks record on and then off.
    EventSimulator::click(*box);
    EventSimulator::click(*box);
    EXPECT_EQ(box->seen, (std::vector<int>{stateOn, stateOff}));
    // A disabled button ignores the click altogether, so no third entry appears, not even one
    // repeating the old state.
    box->setEnabled(false);
    EventSimulator::click(*box);
    EXPECT_EQ(box->seen.size(), 2u);
}

TEST(Button, RadioSiblingsTurnOffAndKeyEquivalentsClick) {
    // The two buttons share a superview, and that is the only thing the test does to tie them
    // together; neither has an action yet. Clicking A turns it on, then clicking B turns B on and
    // A off.
    auto window = Window::make({0, 0, 200, 100});
    auto a = Button::radioButton("A"), b = Button::radioButton("B");
    a->setFrame({0, 0, 50, 20});
    b->setFrame({60, 0, 50, 20});
    window->contentView()->addSubview(a);
    window->contentView()->addSubview(b);
    a->performClick();
    b->performClick();
    EXPECT_EQ(a->state(), stateOff);
    EXPECT_EQ(b->state(), stateOn);

    int returned = 0;
    // The key goes to the window, which finds the button by its key equivalent; A is never made
    // first responder. Return raises the count to 1, and x matches no button, so the count stays
    // there.
    a->setKeyEquivalent("\r");
    a->action = [&](Control&) { ++returned; };
    EventSimulator::key(*window, "\r");
    EXPECT_EQ(returned, 1);
    EventSimulator::key(*window, "x");
    EXPECT_EQ(returned, 1);
}

// The button must not keep its target alive. Here the test holds the only other reference, so
// reset() destroys the target and the second click sends nothing; a button owning its target would
// send twice. Having no target at all is a different case: the other tests set none and their
// actions are still sent.
TEST(Control, ActionIsNotSentOnceItsTargetIsGone) {
    auto button = Button::make();
    int sent = 0;
    button->action = [&](Control&) { ++sent; };
    auto target = std::make_shared<int>(0);
    button->setTarget(target);
    button->performClick();
    target.reset();
    button->performClick();
    EXPECT_EQ(sent, 1);
}

TEST(ButtonCell, DrawsImageAndTitleWhereItsRectanglesSay) {
    auto button = Button::make({0, 0, 120, 40});
    button->setTitle("Scan");
    // The image has a size but an empty drawing function; drawing it still leaves one drawImage
    // record, which is all the test needs.
    button->setImage(Image::withDrawing({16, 16}, {}));
    button->setImagePosition(ImagePosition::imageLeft);
    RecordingGraphicsContext context(true);
    button->displayInto(context);
    const auto images = context.records(RecordingGraphicsContext::Kind::drawImage);
    const auto texts = context.records(RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    // The expected rectangle comes from the cell itself, so the geometry it reports and the place
    // it draws cannot drift apart. The checks below fix the layout: the image ends before the
    // title starts, and its middle lies at 20, half the button's height of 40.
    EXPECT_EQ(images[0].rect, button->cell()->imageRect(button->bounds()));
    EXPECT_EQ(texts[0].text, "Scan");
    EXPECT_LT(images[0].rect.maxX(), texts[0].rect.minX());
    EXPECT_NEAR(images[0].rect.midY(), 20, 1e-9);

    button->setTransparent(true);
    // Records pile up over several displays, so those of the first drawing must go before the
    // transparent button can be shown to draw nothing.
    context.clear();
    button->displayInto(context);
    EXPECT_TRUE(context.records().empty());
}

// Without the Qt backend each character of a label measures 7.8 points: a 100-point field (96
// inside its margins) holds 12 characters, the ellipsis being one of them.
TEST(TextField, TruncatingModesCutTheLineWhereTheyNameAndOthersDrawItWhole) {
    struct Case {
        LineBreakMode mode;
        std::string drawn;
    };
    const std::string path = "/home/user/Documents/contract.txt";
    // Twelve characters take 93.6 points and thirteen would take 101.4, so 11 characters of the
    // path remain beside the ellipsis. The middle mode keeps 6 at the front and 5 at the end, the
    // odd one going to the front; the head mode keeps the last 11 and the tail mode the first 11.
    // Clipping leaves the string whole.
    for (const auto& c : {Case{LineBreakMode::byTruncatingMiddle, "/home/\u2026t.txt"},
                          Case{LineBreakMode::byTruncatingHead, "\u2026ontract.txt"},
                          Case{LineBreakMode::byTruncatingTail, "/home/user/\u2026"}, Case{LineBreakMode::byClipping, path}}) {
        auto field = TextField::label(path);
        field->setFrameSize({100, 20});
        field->lineBreakMode = c.mode;
        RecordingGraphicsContext context;
        field->displayInto(context);
        const auto texts = context.records(RecordingGraphicsContext::Kind::drawText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn) << static_cast<int>(c.mode);
        EXPECT_EQ(field->stringValue(), path) << "only the drawing is cut";
    }
    // Text that fits gets no ellipsis even in a truncating mode. Should nothing be drawn, at(0)
    // throws and fails the test instead of reading past the end.
    auto roomy = TextField::label("short");
    roomy->lineBreakMode = LineBreakMode::byTruncatingMiddle;
    RecordingGraphicsContext context;
    roomy->displayInto(context);
    EXPECT_EQ(context.records(RecordingGraphicsContext::Kind::drawText).at(0).text, "short");
}

// Wrapped, a long title takes the lines the field holds, one under the other, and is cut only at
// the end of the last: at a space where the words allow, by character where they do not (Japanese,
// where no line starts with a small kana, the long vowel mark or closing punctuation), and at every
// line end.
TEST(TextField, ALongTextWrapsOntoTheLinesTheFieldHoldsAndIsCutOnlyOnTheLast) {
    // Both maximumLines and height limit the lines. A maximum of 0 sets no limit, so the height
    // alone decides; the heights give 20 points to a line, so 60 holds three and 80 holds four.
    struct Case {
        std::string text;
        LineBreakMode mode;
        int maximumLines;
        double height;
        std::vector<std::string> drawn;
    };
    const std::string french = "Rapports de plantage du syst\u00E8me";
    // Each of these 25 characters takes 3 bytes in UTF-8, so substr works in multiples of 3 to cut
    // between characters. Twelve fit on a line, but the thirteenth is the long vowel mark: the
    // truncating case therefore ends its first line after 11, then draws 11 more and the ellipsis.
    // Plain character wrapping does not apply that rule and splits them 12, 12 and 1.
    const std::string japanese = "\u30A2\u30D7\u30EA\u30B1\u30FC\u30B7\u30E7\u30F3\u3068\u30D1\u30C3\u30B1"
                                 "\u30FC\u30B8\u30DE\u30CD\u30FC\u30B8\u30E3\u306E\u30AD\u30E3\u30C3\u30B7\u30E5";
    // In the French text, "Rapports de" has 11 characters and the next word would pass 12, so the
    // line breaks at the space. "plantage du" also has 11, which leaves room for exactly the
    // ellipsis on the last line. In the last case the line end left over is drawn as a space, and
    // "two three" fits without a cut.
    for (const auto& c : {
             Case{french, LineBreakMode::byTruncatingTail, 2, 40, {"Rapports de", "plantage du\u2026"}},
             // By character, a line does not start with the long vowel mark: its letter goes along.
             Case{japanese,
                  LineBreakMode::byTruncatingTail,
                  2,
                  40,
                  {japanese.substr(0, 11 * 3), japanese.substr(11 * 3, 11 * 3) + "\u2026"}},
             Case{"Cache Files", LineBreakMode::byTruncatingTail, 2, 40, {"Cache Files"}},
             // Only one line fits the height: it is cut as a single line is.
             Case{french, LineBreakMode::byTruncatingTail, 2, 20, {"Rapports de\u2026"}},
             Case{french, LineBreakMode::byWordWrapping, 0, 60, {"Rapports de", "plantage du", "syst\u00E8me"}},
             Case{japanese,
                  LineBreakMode::byCharWrapping,
                  0,
                  60,
                  {japanese.substr(0, 12 * 3), japanese.substr(12 * 3, 12 * 3), japanese.substr(24 * 3)}},
             // A line end starts a new line wherever it falls; an empty line keeps its place, an
             // indented one its spaces, and a return before a line end is no character of its own.
             Case{"Second\nline here", LineBreakMode::byWordWrapping, 0, 60, {"Second", "line here"}},
             Case{"one\n\n  two\r\nthree", LineBreakMode::byWordWrapping, 0, 80, {"one", " ", "  two", "three"}},
             // Past the last line, what is left runs on in it.
             Case{"one\ntwo\nthree", LineBreakMode::byTruncatingTail, 2, 40, {"one", "two three"}},
         }) {
        auto field = TextField::label(c.text);
        field->setFrameSize({100, c.height});
        field->maximumNumberOfLines = c.maximumLines;
        field->lineBreakMode = c.mode;
        RecordingGraphicsContext context;
        field->displayInto(context);
        const auto texts = context.records(RecordingGraphicsContext::Kind::drawText);
        std::vector<std::string> drawn;
        for (const auto& text : texts) drawn.push_back(text.text);
        EXPECT_EQ(drawn, c.drawn) << c.text << " in " << c.height;
        // Starts at 1 because each line is compared with the one before it; a single line has
        // nothing to compare.
        for (std::size_t i = 1; i < texts.size(); ++i)
            EXPECT_GE(texts[i].rect.minY(), texts[i - 1].rect.maxY()) << "each line under the one before";
        for (const auto& text : texts) EXPECT_LE(text.rect.maxY(), c.height) << "inside the field";
        // lines() must give the same strings as the drawing, ellipsis included, so that code
        // asking for the layout sees what is on screen.
        std::vector<std::string> laid;
        for (const auto& line : field->lines()) laid.push_back(line.string());
        EXPECT_EQ(laid, c.drawn);
    }
}

TEST(PopUpButton, ChoosingAnItemSelectsItAndSendsBothActions) {
    // The modal host is shared, so a choice left waiting by another test would otherwise be taken
    // by the first click here.
    ModalHost::shared().reset();
    auto popup = PopUpButton::make({0, 0, 100, 24});
    popup->addItems({"Name", "Size", "Date"});
    EXPECT_EQ(popup->indexOfSelectedItem(), 0);
    std::string log;
    // The item's action adds a space after its title, so the log "Date popup" also proves that the
    // item's action runs before the control's.
    popup->item(2)->action = [&](MenuItem& item) { log += item.title + " "; };
    popup->action = [&](Control&) { log += "popup"; };

    // The choice is set before the click, because performClick opens the menu and returns only
    // once it has been answered. One choice serves one click: the second performClick below finds
    // none and counts as a dismissal, which keeps index 2 selected.
    ModalHost::shared().chooseMenuItem(2);
    popup->performClick();
    EXPECT_EQ(popup->titleOfSelectedItem(), "Date");
    EXPECT_EQ(popup->title(), "Date");
    EXPECT_EQ(log, "Date popup");
    EXPECT_EQ(popup->item(2)->state, stateOn);
    EXPECT_EQ(popup->item(0)->state, stateOff);

    popup->performClick();  // dismissed without a choice
    EXPECT_EQ(popup->indexOfSelectedItem(), 2);
}

TEST(SearchField, SendsAsYouTypeOrOnReturn) {
    auto window = Window::make({0, 0, 200, 50});
    auto field = SearchField::make({0, 0, 150, 22});
    window->contentView()->addSubview(field);
    std::vector<std::string> sent;
    field->action = [&](Control& c) { sent.push_back(c.stringValue()); };
    // Typed keys are sent to the window and reach the field only while it is first responder.
    window->makeFirstResponder(field);
    EventSimulator::type(*window, "ab");
    field->cancel();
    // Each keystroke sends the text so far, and cancel empties the field and sends that too, so a
    // listener can drop its filter.
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "ab", ""}));

    sent.clear();
    // Now the keystrokes send nothing and Return sends the whole text once. The text is "xy" alone
    // because cancel had emptied the field.
    field->sendsWholeSearchString = true;
    EventSimulator::type(*window, "xy\r");
    EXPECT_EQ(sent, std::vector<std::string>{"xy"});
}

TEST(Slider, FollowsThePointerWithinItsRange) {
    auto window = Window::make({0, 0, 200, 50});
    auto slider = Slider::make({0, 0, 116, 20});
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->isContinuous = true;
    window->contentView()->addSubview(slider);
    std::vector<double> values;
    slider->action = [&](Control&) { values.push_back(slider->value()); };
    // The slider lies at the window's origin, so window and slider coordinates agree. The press at
    // 58 is the middle of 116 points and gives 5 on the range 0 to 10. The drag to 500 is far past
    // the right end and is held at 10. Three actions come in all; the value of the last is not
    // checked.
    EventSimulator::drag(*window, {58, 10}, {500, 10});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values[0], 5);
    EXPECT_DOUBLE_EQ(values[1], 10);
    // Values set by code are held to the range as well: -3 becomes 0.
    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0);
}

}  // namespace

namespace {

TEST(ProgressIndicator, KeepsItsValueInRangeAndRunsOnTheAnimationClock) {
    auto bar = ProgressIndicator::make({0, 0, 100, 8});
    bar->isIndeterminate = false;
    // The range is left as make() gives it, with an upper end of 100, so 150 is stored as 100 and
    // the fraction is exactly 1.
    bar->setDoubleValue(150);
    EXPECT_EQ(bar->doubleValue(), 100);
    EXPECT_DOUBLE_EQ(bar->fraction(), 1);
    bar->startAnimation();
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_TRUE(AnimationClock::hasRunningAnimations());
    // The clock counts the animations of the whole process. The last check therefore needs every
    // other animation to have ended, and a bar left running here would upset other tests that ask
    // the clock.
    bar->stopAnimation();
    EXPECT_FALSE(AnimationClock::hasRunningAnimations());
}

}  // namespace

namespace {

TEST(TextFieldEditing, ASelectionIsReplacedByTypingAndASecureFieldKeepsItsValueOffTheClipboard) {
    const auto window = Window::make({0, 0, 300, 100});
    auto plain = TextField::make({0, 0, 200, 24});
    auto secure = TextField::make({0, 40, 200, 24});
    secure->isSecure = true;
    window->contentView()->addSubview(plain);
    window->contentView()->addSubview(secure);
    window->makeKeyAndOrderFront();

    window->makeFirstResponder(plain);
    EventSimulator::type(*window, "old");
    plain->selectAll();
    EXPECT_TRUE(plain->hasSelection());
    EventSimulator::type(*window, "new");
    EXPECT_EQ(plain->stringValue(), "new") << "typing replaced the selection";
    // Puts "new" on the clipboard. The paste into the secure field later relies on it to show that
    // nothing has replaced it since.
    plain->selectAll();
    plain->copy();

    window->makeFirstResponder(secure);
    EventSimulator::type(*window, "1234");
    // Neither copy nor cut may touch the clipboard or the text, and the selection has to survive
    // both. The paste then replaces all of "1234" with "new"; with the selection lost, the old
    // digits would remain beside it.
    secure->selectAll();
    secure->copy();
    secure->cut();
    EXPECT_EQ(secure->stringValue(), "1234") << "a secure field cannot be cut";
    secure->paste();
    EXPECT_EQ(secure->stringValue(), "new") << "pasting replaces the selection";
    secure->selectAll();
    // Deleting is allowed in a secure field, unlike cutting, because it puts nothing on the
    // clipboard.
    secure->deleteSelection();
    EXPECT_EQ(secure->stringValue(), "");
    // The secure field is still first responder here, so selectAll on the plain one has no effect
    // although it holds text.
    plain->selectAll();
    EXPECT_FALSE(plain->hasSelection()) << "only the field being edited selects";
    window->close();
}

}  // namespace
