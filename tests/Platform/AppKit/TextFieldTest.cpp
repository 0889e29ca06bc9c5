/*
 * Tests text editing from the inside out: LineEditor alone on a string, then a label's drawing,
 * then a TextField edited in a window through simulated keys and mouse. The editor counts in UTF-8
 * bytes while clicks and drawing count in UTF-16 units, so many cases use Japanese letters or an
 * emoji, where the two differ. Drawing is checked through a recording context that lists the texts
 * and filled rectangles, and the caret is found among the fills.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/AppKit/Clipboard.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/LineEditor.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

using Movement = LineEditor::Movement;

// A table of edits, each run on an editor of its own. An editor starts with its caret at the end
// of the text; the anchor is the end of the selection that stays put, and it equals the caret when
// nothing is selected.
TEST(LineEditor, MovesSelectsAndEditsOnWholeCharacters) {
    struct Case {
        std::string name;
        std::string text;
        std::function<void(LineEditor&)> act;
        std::string expected;
        std::size_t anchor, caret;
    };
    const std::string japanese = "日本語";  // three bytes a character
    // Anchors and carets are byte offsets: in "rm -rf 日本語.txt" the three Japanese letters take
    // bytes 7 to 15, so selecting the word around byte 8 gives 7 to 16 and stops before the dot.
    const std::vector<Case> cases = {
        {"left from the end", "abc", [](LineEditor& e) { e.move(Movement::left, false); }, "abc", 2, 2},
        {"shift extends from the anchor", "abc",
         [](LineEditor& e) {
             // The caret goes from 3 to 1 while the anchor stays at 3, so the caret can lie before
             // the anchor.
             e.move(Movement::left, true);
             e.move(Movement::left, true);
         },
         "abc", 3, 1},
        {"left collapses a selection to its start", "abcd",
         [](LineEditor& e) {
             // This selects from 1 to 4 with the caret at 4. A plain left then goes to the
             // selection's start, 1, and not one step back to 3.
             e.move(Movement::home, false);
             e.move(Movement::right, false);
             e.move(Movement::end, true);
             e.move(Movement::left, false);
         },
         "abcd", 1, 1},
        {"right collapses a selection to its end", "abcd",
         [](LineEditor& e) {
             // The selection is made backwards, with the caret at 0, to show that right goes to
             // its later end, 4, whichever end the caret is at.
             e.move(Movement::home, true);
             e.move(Movement::right, false);
         },
         "abcd", 4, 4},
        {"home and end stop at the ends", "ab",
         [](LineEditor& e) {
             e.move(Movement::home, false);
             e.move(Movement::left, false);
         },
         "ab", 0, 0},
        {"typing goes in at the caret", "ac",
         [](LineEditor& e) {
             e.move(Movement::left, false);
             e.insert("b");
         },
         "abc", 2, 2},
        {"typing replaces the selection", "hello",
         [](LineEditor& e) {
             e.move(Movement::home, true);
             e.insert("x");
         },
         "x", 1, 1},
        {"backspace at the start deletes nothing", "ab",
         [](LineEditor& e) {
             e.move(Movement::home, false);
             e.deleteBackward();
         },
         "ab", 0, 0},
        {"forward delete at the end deletes nothing", "ab", [](LineEditor& e) { e.deleteForward(); }, "ab", 2, 2},
        {"forward delete takes the character after", "abc",
         [](LineEditor& e) {
             e.move(Movement::home, false);
             e.deleteForward();
         },
         "bc", 0, 0},
        {"backspace over a selection deletes only it", "abcd",
         [](LineEditor& e) {
             // Bytes 1 to 3, "bc", are selected; the backspace removes them and takes nothing more
             // from the "a" before them.
             e.placeCaret(1, false);
             e.placeCaret(3, true);
             e.deleteBackward();
         },
         "ad", 1, 1},
        {"a Japanese character is one step", japanese, [](LineEditor& e) { e.move(Movement::left, false); }, japanese, 6, 6},
        {"backspace takes a whole Japanese character", japanese, [](LineEditor& e) { e.deleteBackward(); }, "日本", 6, 6},
        {"forward delete takes a whole Japanese character", japanese,
         [](LineEditor& e) {
             e.move(Movement::home, false);
             e.deleteForward();
         },
         "本語", 0, 0},
        {"a caret placed inside a character goes to its start", "a日b", [](LineEditor& e) { e.placeCaret(2, false); },
         "a日b", 1, 1},
        {"a four-byte character is one step", "a\U0001F600", [](LineEditor& e) { e.move(Movement::left, false); },
         "a\U0001F600", 1, 1},
        {"a word is selected around its middle", "rm -rf 日本語.txt", [](LineEditor& e) { e.selectWord(8); },
         "rm -rf 日本語.txt", 7, 16},
        {"just after a word is that word", "one two", [](LineEditor& e) { e.selectWord(3); }, "one two", 0, 3},
        {"between words one character", "a  b", [](LineEditor& e) { e.selectWord(2); }, "a  b", 2, 3},
        {"bytes that are no UTF-8 count one each", "\xff\x80z",
         [](LineEditor& e) {
             // The first step passes the one byte \xff, and the delete then takes the one byte
             // \x80, so the "z" after them survives.
             e.move(Movement::home, false);
             e.move(Movement::right, false);
             e.deleteForward();
         },
         "\xffz", 1, 1},
    };
    for (const auto& c : cases) {
        LineEditor editor(c.text);
        c.act(editor);
        EXPECT_EQ(editor.text(), c.expected) << c.name;
        EXPECT_EQ(editor.anchor(), c.anchor) << c.name;
        EXPECT_EQ(editor.caret(), c.caret) << c.name;
    }
}

// What a label draws: its text, where, and in which colour.
std::tuple<std::string, Rect, std::optional<Color>> drawnText(TextField& field) {
    RecordingGraphicsContext context(field.isFlipped());
    field.displayInto(context);
    const auto texts = context.records(RecordingGraphicsContext::Kind::drawText);
    // A draw of no text, or of several, gives an empty tuple.
    if (texts.size() != 1) return {};
    return {texts[0].text, texts[0].rect, texts[0].color};
}

// A label drawn again after each change draws what a new label in the same state draws: what it
// kept from its last draw never stands in for a changed text, colour, font, width, line break or
// measurement.
TEST(TextField, ALabelDrawnAgainFollowsEveryChangeOfWhatItShows) {
    const auto field = TextField::label("58%");
    field->setFrame({0, 0, 100, 20});
    // Sets text, colour and size together, so that two calls in a row can differ in just one of
    // them.
    const auto attributed = [&](std::string text, Color ink, double size) {
        TextAttributes attributes;
        attributes.foregroundColor = ink;
        attributes.font = Font::systemFont(size);
        field->setAttributedStringValue(AttributedString(std::move(text), attributes));
    };
    const auto nineSquare = [](const AttributedString&, Size, int) { return Rect{0, 0, 9, 9}; };
    // The changes add up, each acting on the state the one before left: "narrower" squeezes the
    // long red text that is already cut at its tail. The order matters at the end too, where the
    // last change removes the hook the one before it set.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"drawn again", [] {}},
        {"another text", [&] { field->setStringValue("59%"); }},
        {"attributes", [&] { attributed("59%", Color::black(), 13); }},
        {"another colour", [&] { attributed("59%", Color::redColor(), 13); }},
        {"a larger font", [&] { attributed("59%", Color::redColor(), 17); }},
        {"a text too long", [&] { attributed("Battery charge 59%", Color::redColor(), 13); }},
        {"cut at its tail", [&] { field->lineBreakMode = LineBreakMode::byTruncatingTail; }},
        {"narrower", [&] { field->setFrameSize({60, 20}); }},
        {"cut at its head", [&] { field->lineBreakMode = LineBreakMode::byTruncatingHead; }},
        {"another measurer", [&] { TextMeasurer::setHook(nineSquare); }},
        {"the measurer removed", [] { TextMeasurer::setHook(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        // Drawing before the change gives the label something to keep; otherwise nothing old could
        // show up in the draw after it.
        drawnText(*field);
        change();
        // The new label has drawn nothing yet, so its result comes from the current state alone. A
        // property added to the changes above has to be copied here as well.
        const auto fresh = TextField::label("");
        fresh->setFrame(field->frame());
        fresh->setAttributedStringValue(field->attributedStringValue());
        fresh->lineBreakMode = field->lineBreakMode;
        EXPECT_EQ(drawnText(*field), drawnText(*fresh)) << name;
    }
}

// A field being edited in a window, driven by the events a person makes. Without the Qt backend
// each UTF-16 unit of the 13-point system font measures 7.8 points.
class EditedField : public ::testing::Test {
protected:
    // 0.6 of the 13-point size.
    static constexpr double unit = 7.8;
    void SetUp() override {
        window = Window::make({0, 0, 400, 100});
        field = TextField::make({10, 10, 200, 24});
        window->contentView()->addSubview(field);
        window->makeKeyAndOrderFront();
        window->makeFirstResponder(field);
    }
    void TearDown() override { window->close(); }
    void key(std::string_view characters, unsigned modifiers = 0) {
        EventSimulator::key(*window, std::string(characters), modifiers);
    }
    // A point of the window `units` UTF-16 units into the field's text (which starts 2 points in).
    Point at(double units) const { return field->convertPointTo({2 + units * unit, 12}, nullptr); }
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
};

TEST_F(EditedField, KeysMoveTheCaretSelectAndEditWhereItIs) {
    EventSimulator::type(*window, "hello");
    // Two steps back from the end of "hello" put the caret at 3, between the two l's.
    key(FunctionKey::leftArrow);
    key(FunctionKey::leftArrow);
    EventSimulator::type(*window, "X");
    EXPECT_EQ(field->stringValue(), "helXlo");
    key(FunctionKey::home);
    EventSimulator::type(*window, "<");
    key(FunctionKey::end);
    key(FunctionKey::upArrow);  // no text of its own: never typed into the value
    EventSimulator::type(*window, ">");
    EXPECT_EQ(field->stringValue(), "<helXlo>");

    // Three steps back from the end at 8 select bytes 5 to 8, "lo>".
    key(FunctionKey::leftArrow, shiftKey);
    key(FunctionKey::leftArrow, shiftKey);
    key(FunctionKey::leftArrow, shiftKey);
    field->copy();
    EXPECT_EQ(Clipboard::text(), "lo>");
    field->cut();
    EXPECT_EQ(field->stringValue(), "<helX");
    key(FunctionKey::home);
    field->paste();
    EXPECT_EQ(field->stringValue(), "lo><helX") << "pasted at the caret";
    // The caret is at 3, after the pasted text. Backspace takes the ">" before it and forward
    // delete the "<" after it; they are separate steps, so one undo brings back just the "<".
    key("\x7f");
    key(FunctionKey::deleteForward);
    EXPECT_EQ(field->stringValue(), "lohelX");
    field->undo();
    EXPECT_EQ(field->stringValue(), "lo<helX");
    field->redo();
    EXPECT_EQ(field->stringValue(), "lohelX");
    // The caret is at 2, so this selects "lo", which the typed letter replaces.
    key(FunctionKey::home, shiftKey);
    EventSimulator::type(*window, "日");
    EXPECT_EQ(field->stringValue(), "日helX") << "typing replaced the selection";
    field->undo();
    EXPECT_EQ(field->stringValue(), "lohelX");
    EXPECT_EQ(field->editor().selectedText(), "lo") << "undo brings the selection back too";
}

TEST_F(EditedField, AClickPlacesTheCaretAtTheNearestBoundaryAndADragSelects) {
    EventSimulator::type(*window, "abcdef");
    // A click goes to the nearer boundary: 2.4 units in gives 2, and 2.6 gives 3.
    EventSimulator::click(*window, at(2.4));
    EXPECT_EQ(field->editor().caret(), 2u);
    EventSimulator::click(*window, at(2.6));
    EXPECT_EQ(field->editor().caret(), 3u);
    EventSimulator::click(*window, at(20));
    EXPECT_EQ(field->editor().caret(), 6u) << "past the text: its end";
    // With shift the anchor stays at 6, where the last click put it, and the caret goes to 1.
    EventSimulator::click(*window, at(1), shiftKey);
    EXPECT_EQ(field->editor().selectedText(), "bcdef");
    // Dragging leftwards selects just as well: the anchor is at 4 and the caret at 1.
    EventSimulator::drag(*window, at(4), at(1));
    EXPECT_EQ(field->editor().selectedText(), "bcd");
    EventSimulator::type(*window, "-");
    EXPECT_EQ(field->stringValue(), "a-ef");
    // The last two arguments are the modifiers and the click count. The word around this point is
    // just "a", as the "-" ends it.
    EventSimulator::click(*window, at(0.4), 0, 2);
    EXPECT_EQ(field->editor().selectedText(), "a") << "a double click selects a word";
    EventSimulator::click(*window, at(0.4), 0, 3);
    EXPECT_EQ(field->editor().selectedText(), "a-ef") << "a triple click all";
}

TEST_F(EditedField, ACentredLineTakesClicksWhereItIsDrawn) {
    field->alignment = TextAlignment::center;
    EventSimulator::type(*window, "abcd");  // 31.2 points in the middle of 196
    // (196 - 31.2) / 2 = 82.4. The click lands 1.4 units into the line as drawn; measured from the
    // field's left edge it would be far past the text and give 4.
    const double start = (196 - 4 * unit) / 2;
    EventSimulator::click(*window, field->convertPointTo({2 + start + 1.4 * unit, 12}, nullptr));
    EXPECT_EQ(field->editor().caret(), 1u);
    RecordingGraphicsContext context;
    field->displayInto(context);
    const auto fills = context.records(RecordingGraphicsContext::Kind::fillRect);
    ASSERT_FALSE(fills.empty());
    // The caret is the last rectangle filled. Its edge is at 2 + 82.4 + 7.8 = 92.2, rounded down
    // to 92.
    EXPECT_EQ(fills.back().rect.minX(), std::floor(2 + start + unit)) << "the caret after the first character";
}

TEST_F(EditedField, TextBeingComposedIsShownAtTheCaretUntilItIsCommitted) {
    EventSimulator::type(*window, "ab");
    key(FunctionKey::leftArrow);
    // The caret is between "a" and "b", so the composed letters appear there while the value stays
    // as it was.
    field->setMarkedText("にほ");
    EXPECT_EQ(field->stringValue(), "ab") << "not part of the value";
    RecordingGraphicsContext context;
    field->displayInto(context);
    EXPECT_EQ(context.records(RecordingGraphicsContext::Kind::drawText).at(0).text, "aにほb");
    // Three units, the "a" and the two composed letters, lie before the caret: 2 + 23.4, rounded
    // down to 25.
    EXPECT_EQ(field->caretRect().minX(), std::floor(2 + 3 * unit)) << "after what is being composed";
    EventSimulator::type(*window, "日本");
    EXPECT_EQ(field->stringValue(), "a日本b");
    EXPECT_EQ(field->markedText(), "") << "committing ends the composition";
    // A secure field takes no composed text, which would otherwise be shown in the clear.
    field->isSecure = true;
    field->setMarkedText("x");
    EXPECT_EQ(field->markedText(), "");
}

// The emoji is two UTF-16 units of text but one bullet: where a click lands differs.
TEST_F(EditedField, ASecureFieldPlacesTheCaretOnItsBulletsAndNeverCopies) {
    field->isSecure = true;
    EventSimulator::type(*window, "a\U0001F600b");
    // The text is six bytes, 1 for "a", 4 for the emoji and 1 for "b". Over three bullets, 2.6
    // rounds to the end, byte 6; over the plain text the nearest boundary is at 3 units, which is
    // byte 5.
    EventSimulator::click(*window, at(2.6));
    EXPECT_EQ(field->editor().caret(), 6u) << "after the third bullet";
    field->isSecure = false;
    EventSimulator::click(*window, at(2.6));
    EXPECT_EQ(field->editor().caret(), 5u) << "after the emoji's two units";

    field->isSecure = true;
    // A known text on the clipboard shows whether a copy or a cut has replaced it.
    Clipboard::setText("before");
    field->selectAll();
    field->copy();
    field->cut();
    EXPECT_EQ(Clipboard::text(), "before");
    EXPECT_EQ(field->stringValue(), "a\U0001F600b") << "a secure field cannot be cut";
    // Right drops the selection of everything and leaves the caret at the end, so that shift and
    // left select the last character alone.
    key(FunctionKey::rightArrow);
    key(FunctionKey::leftArrow, shiftKey);
    field->copy();
    EXPECT_EQ(Clipboard::text(), "before") << "nor can part of it be copied";
}

TEST_F(EditedField, ALongLineScrollsToKeepTheCaretInSightAndTheCaretStaysStill) {
    const std::string line(40, 'w');  // 312 points in a 196-point line
    EventSimulator::type(*window, line);
    const Rect inside = field->bounds().insetBy(2, 0);
    // Draws the field and returns its one text and its caret, which is told from other fills by
    // being 1 point wide.
    const auto drawn = [&] {
        RecordingGraphicsContext context;
        field->displayInto(context);
        const auto texts = context.records(RecordingGraphicsContext::Kind::drawText);
        std::vector<Rect> carets;
        for (const auto& fill : context.records(RecordingGraphicsContext::Kind::fillRect))
            if (fill.rect.width() == 1) carets.push_back(fill.rect);
        EXPECT_EQ(texts.size(), 1u);
        EXPECT_EQ(carets.size(), 1u);
        return std::pair{texts.at(0), carets.at(0)};
    };
    auto [text, caret] = drawn();
    EXPECT_EQ(text.text, line) << "the whole line, not cut with an ellipsis";
    EXPECT_LT(text.rect.minX(), inside.minX()) << "scrolled";
    EXPECT_GE(caret.minX(), inside.minX());
    // The caret may reach past the line's end by less than its own width, as it does not have to
    // fit inside when it stands after the last letter.
    EXPECT_LT(caret.maxX(), inside.maxX() + 1);
    EXPECT_EQ(caret.minX(), std::floor(caret.minX())) << "on a whole pixel";
    // Drawing again must not scroll any further.
    EXPECT_EQ(drawn().second, caret) << "a repaint draws the caret where it was";

    key(FunctionKey::home);
    std::tie(text, caret) = drawn();
    EXPECT_EQ(text.rect.minX(), inside.minX());
    EXPECT_EQ(caret.minX(), inside.minX());
    // Moving back through the visible part scrolls nothing.
    key(FunctionKey::end);
    const double scrolledTo = drawn().first.rect.minX();
    // Five letters are 39 points, well inside the 196 visible, so the text must stay where End
    // scrolled it.
    for (int i = 0; i < 5; ++i) key(FunctionKey::leftArrow);
    EXPECT_EQ(drawn().first.rect.minX(), scrolledTo);

    // Taking the focus away ends the editing, and the caret goes with it.
    window->makeFirstResponder(nullptr);
    RecordingGraphicsContext resting;
    field->displayInto(resting);
    for (const auto& fill : resting.records(RecordingGraphicsContext::Kind::fillRect))
        EXPECT_NE(fill.rect.width(), 1) << "no caret once editing ended";
}

}  // namespace
