/*
 * Draws a text value and edits it in place. Mouse, key and clipboard edits work on a copy of the
 * LineEditor and pass it to commit, which records an undo step if the text differs; apply then
 * stores value, caret and scroll and notifies subclasses. Caret drawing and hit testing both start
 * from layout, computed afresh from the value, the marked text and the stored scroll. Offsets into
 * the value are UTF-8 bytes while attributed slices count UTF-16 units, so the two must be
 * converted, never mixed.
 */
#include "Platform/AppKit/TextField.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/AppKit/Clipboard.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/TextLines.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace platform {

namespace {

// `text` set flush left, for a line wider than its field that is drawn scrolled.
AttributedString leftAligned(const AttributedString& text) {
    AttributedString aligned;
    for (const auto& run : text.runs()) {
        TextAttributes attributes = run.attributes;
        // Starting from the run's own style keeps its indents and spacing; only the alignment
        // changes.
        ParagraphStyle paragraph = attributes.paragraphStyle.value_or(ParagraphStyle{});
        paragraph.alignment = TextAlignment::left;
        attributes.paragraphStyle = paragraph;
        aligned.append(AttributedString(text.substring(run.range), attributes));
    }
    return aligned;
}

}  // namespace

TextField::TextField(Rect frame) : Control(frame) {}

std::shared_ptr<TextField> TextField::label(std::string text) {
    auto field = make();
    field->isEditable = false;
    field->isSelectable = false;
    field->isBezeled = false;
    field->drawsBackground = false;
    field->setStringValue(std::move(text));
    // Measured after the text is set. The 4 is textMargin on both sides: text 50 wide gets a 54
    // wide frame, which textRect() insets back to 50.
    const Size size = TextMeasurer::size(field->attributedStringValue());
    field->setFrameSize({size.width + 4, size.height});
    return field;
}

AttributedString TextField::attributedStringValue() const {
    // An attributed value is returned as it is, so textColor has no effect on it.
    if (attributedValue_) return *attributedValue_;
    AttributedString value = Control::attributedStringValue();
    TextAttributes colour;
    colour.foregroundColor = textColor.value_or(Color::labelColor());
    value.addAttributes(colour);
    return value;
}

AttributedString TextField::displayedString() const {
    if (!isSecure) return attributedStringValue();
    // One bullet a character, so the caret's place among the bullets is its place in the value.
    const LineEditor& value = editor();
    std::string bullets;
    for (std::size_t at = 0; at < value.text().size(); at = value.nextBoundary(at)) bullets += "\u2022";
    return AttributedString(bullets, attributedStringValue().attributes(0));
}

const LineEditor& TextField::editor() const {
    // Synchronised on demand: an outside value is noticed at the next call, by comparing texts.
    // Setting an equal text therefore leaves caret and selection alone.
    if (editor_.text() != stringValue()) editor_.setText(stringValue());
    return editor_;
}

bool TextField::becomeFirstResponder() {
    // A field that is only selectable becomes first responder without editing, so its keys and
    // drags go on to View.
    editing_ = isEditable;
    markedText_.clear();
    editor_.setText(stringValue());
    scroll_ = 0;
    setNeedsDisplay();
    return true;
}

bool TextField::resignFirstResponder() {
    if (editing_) {
        // Cleared before textDidEndEditing, so code run by the action sees isEditing() false and a
        // nested resign does not send it twice.
        editing_ = false;
        markedText_.clear();
        editor_.setText(stringValue());
        scroll_ = 0;
        setNeedsDisplay();
        textDidEndEditing();
    }
    return true;
}

void TextField::mouseDown(const Event& event) {
    // Labels pass clicks on; fields take them (the window made them first responder).
    if (!isEditable && !isSelectable) return View::mouseDown(event);
    // A selectable field that is not being edited swallows the click.
    if (!editing_) return;
    LineEditor placed = editor();
    const std::size_t offset = offsetAt(convertPointFrom(event.locationInWindow, nullptr).x);
    if (event.clickCount >= 3)
        placed.selectAll();
    else if (event.clickCount == 2)
        placed.selectWord(offset);
    else
        placed.placeCaret(offset, event.modifierFlags & shiftKey);
    commit(placed);
}

void TextField::mouseDragged(const Event& event) {
    if (!editing_) return View::mouseDragged(event);
    LineEditor extended = editor();
    // Extending keeps the selection's other end where it was, so the drag grows from the point the
    // mouse went down.
    extended.placeCaret(offsetAt(convertPointFrom(event.locationInWindow, nullptr).x), true);
    commit(extended);
}

// Holds a single step: type "a", then "b" in an empty field and undo returns to "a"; a second undo
// does nothing. The old state has to be saved before apply replaces editor_. Caret moves leave
// both saved states alone.
void TextField::commit(const LineEditor& edited) {
    if (edited.text() != stringValue()) {
        undoState_ = editor();
        redoState_.reset();
    }
    apply(edited);
}

void TextField::apply(const LineEditor& edited) {
    const bool changed = edited.text() != stringValue();
    if (changed) {
        // Typing keeps the attributes of the text as they were.
        const auto kept = attributedValue_ ? std::optional(attributedValue_->attributes(0)) : std::nullopt;
        // The first character's attributes were taken beforehand and now cover the whole new text,
        // so a value with several runs becomes one run.
        setStringValue(edited.text());
        if (kept) setAttributedStringValue(AttributedString(edited.text(), *kept));
    }
    // The order matters: layout() reads the value, the caret and the marked text, so all three
    // must be final before the scroll is computed. textDidChange comes last, when an override can
    // read consistent state.
    editor_ = edited;
    markedText_.clear();
    scroll_ = layout().scroll;
    setNeedsDisplay();
    if (changed) textDidChange();
}

void TextField::setMarkedText(std::string text) {
    // An empty text ends the composition. The value, the editor and the undo state stay as they
    // are, and textDidChange is not called.
    if (!editing_ || isSecure || text == markedText_) return;
    markedText_ = std::move(text);
    scroll_ = layout().scroll;
    setNeedsDisplay();
}

void TextField::selectAll() {
    if (!editing_ || stringValue().empty()) return;
    LineEditor all = editor();
    all.selectAll();
    commit(all);
}

void TextField::copy() {
    if (hasSelection() && !isSecure) Clipboard::setText(editor().selectedText());
}

void TextField::cut() {
    // A secure field stops here, before the deletion, since copy would take nothing and the text
    // would be lost.
    if (!hasSelection() || isSecure || !isEnabled()) return;
    copy();
    deleteSelection();
}

void TextField::paste() {
    if (!editing_ || !isEnabled()) return;
    std::string pasted = Clipboard::text();
    // One line: a field holds no line breaks.
    std::replace(pasted.begin(), pasted.end(), '\n', ' ');
    // Dropped after line feeds became spaces, so "a\r\nb" pastes as "a b" with one space, not two.
    std::erase(pasted, '\r');
    LineEditor edited = editor();
    edited.insert(pasted);
    commit(edited);
}

void TextField::deleteSelection() {
    if (!hasSelection() || !isEnabled()) return;
    LineEditor edited = editor();
    edited.deleteSelection();
    commit(edited);
}

void TextField::undo() {
    if (!editing_ || !undoState_) return;
    const LineEditor now = editor();
    // Goes through apply because commit would overwrite undoState_ and clear redoState_. The saved
    // state is passed by reference, so it is reset only once apply has returned.
    apply(*undoState_);
    undoState_.reset();
    redoState_ = now;
}

void TextField::redo() {
    if (!editing_ || !redoState_) return;
    const LineEditor now = editor();
    apply(*redoState_);
    redoState_.reset();
    undoState_ = now;
}

void TextField::keyDown(const Event& event) {
    if (!editing_ || !isEnabled()) return View::keyDown(event);
    const std::string& typed = event.characters;
    if (typed == "\r" || typed == "\n" || typed == "\x03") {
        // Return leaves editing_ set: typing can go on, and resigning later reports the end again.
        textDidEndEditing();
        return;
    }
    using Movement = LineEditor::Movement;
    const bool extend = event.modifierFlags & shiftKey;
    const bool command = event.modifierFlags & commandKey;
    // Handled keys reach commit with this copy; others go to View and the copy is dropped. Text is
    // recognised by its first byte taken as unsigned, so that UTF-8 bytes above 0x7F count as
    // printable. Typing with Command held is not inserted.
    LineEditor edited = editor();
    if (typed == FunctionKey::leftArrow)
        edited.move(command ? Movement::home : Movement::left, extend);
    else if (typed == FunctionKey::rightArrow)
        edited.move(command ? Movement::end : Movement::right, extend);
    else if (typed == FunctionKey::home)
        edited.move(Movement::home, extend);
    else if (typed == FunctionKey::end)
        edited.move(Movement::end, extend);
    else if (typed == "\x7f" || typed == "\b")
        edited.deleteBackward();
    else if (typed == FunctionKey::deleteForward)
        edited.deleteForward();
    else if (!typed.empty() && static_cast<unsigned char>(typed[0]) >= 0x20 && !command && !FunctionKey::contains(typed))
        edited.insert(typed);
    else
        return View::keyDown(event);
    commit(edited);
}

void TextField::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    const Rect b = bounds();
    if (drawsBackground) context->fillRect(b, backgroundColor.value_or(Color::textBackgroundColor()));
    if (isBezeled || isBordered) context->strokeRect(b.insetBy(0.5, 0.5), Color::separatorColor(), 1);
    drawText(*context, textRect());
}

AttributedString TextField::shownText() const {
    // Tests the value itself, so an empty secure field shows its placeholder in plain letters, not
    // bullets.
    if (!stringValue().empty()) return displayedString();
    if (placeholderAttributedString && !placeholderAttributedString->string().empty()) return *placeholderAttributedString;
    if (placeholderString.empty()) return displayedString();
    TextAttributes attributes = Control::attributedStringValue().attributes(0);
    attributes.foregroundColor = Color::secondaryLabelColor();
    return AttributedString(placeholderString, attributes);
}

std::vector<AttributedString> TextField::lines() const {
    const Rect rect = textRect();
    const AttributedString shown = shownText();
    if (maximumNumberOfLines == 1) return {cutLine(shown, rect.width()).line};
    // A negative maximum counts as 0, no limit, instead of wrapping to a huge unsigned number.
    const auto limit = static_cast<std::size_t>(std::max(0, maximumNumberOfLines));
    auto laid = TextLines::wrapped(shown, rect.width(), lineBreakMode, limit);
    // As many lines as the height holds (the first always), the last of them cut again. A line
    // may hang a quarter of its height below the field: what it measures includes the leading
    // under its glyphs (a fallback font's for Japanese).
    std::size_t held = 0;
    double height = 0;
    for (const auto& line : laid) {
        const double lineHeight = TextMeasurer::size(line).height;
        height += lineHeight;
        // With a height of 40 and lines of 18, the third reaches 54, above 40 + 4.5, so two are
        // held; a height of 50 would hold all three.
        if (held > 0 && height > rect.height() + lineHeight / 4) break;
        ++held;
    }
    // Wrapped again with the smaller limit so that the last line takes in the leftover text and is
    // cut. `held` is at least 1 here, as 0 would mean no limit.
    if (held < laid.size()) laid = TextLines::wrapped(shown, rect.width(), lineBreakMode, held);
    return laid;
}

void TextField::drawText(GraphicsContext& context, const Rect& rect) const {
    // lines() wraps to textRect(), so `rect` needs the same width. This branch returns before
    // drawEditing, so wrapped text has no caret.
    if (maximumNumberOfLines != 1) {
        double top = rect.minY();
        for (const auto& line : lines()) {
            const double height = TextMeasurer::size(line).height;
            context.drawText(line, {rect.minX(), top, rect.width(), height});
            top += height;
        }
        return;
    }
    if (editing_) return drawEditing(context, rect, shownText());
    const CutLine& cut = cutLine(shownText(), rect.width());
    // One line sits in the middle of the field's height, even a line taller than the field (a
    // Japanese one falls back on a taller font): its letters then stay level with their neighbours'.
    context.drawText(cut.line, {rect.minX(), rect.midY() - cut.height / 2, rect.width(), cut.height});
}

const TextField::CutLine& TextField::cutLine(const AttributedString& shown, double width) const {
    const std::uint64_t measurer = TextMeasurer::generation();
    // Everything the cut depends on is compared; a new input that affects it must join this test.
    // The returned reference refers to cut_, whose contents the next differing call replaces.
    if (cut_ && cut_->shown == shown && cut_->width == width && cut_->mode == lineBreakMode && cut_->measurer == measurer)
        return *cut_;
    AttributedString line = TextLines::truncated(shown, width, lineBreakMode);
    const double height = TextMeasurer::size(line).height;
    cut_ = CutLine{shown, width, lineBreakMode, measurer, std::move(line), height};
    return *cut_;
}

TextAttributes TextField::typingAttributes() const {
    TextAttributes attributes;
    attributes.font = font.value_or(Font::systemFont(Font::systemFontSize));
    attributes.foregroundColor = textColor.value_or(Color::labelColor());
    ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    attributes.paragraphStyle = paragraph;
    // merge only overwrites with fields that are set, so font, colour and paragraph style are
    // present in the result; callers dereference them unchecked.
    if (attributedValue_ && attributedValue_->length() > 0) attributes.merge(attributedValue_->attributes(0));
    return attributes;
}

TextField::LineLayout TextField::layout() const {
    const Rect rect = textRect();
    LineLayout line;
    line.shown = displayedString();
    if (!markedText_.empty()) {
        // Byte offset turned into UTF-16 units. The value's units match those shown because a
        // secure field takes no marked text.
        const std::size_t at = utf16Length(stringValue().substr(0, editor().caret()));
        AttributedString composed = TextLines::slice(line.shown, 0, at);
        composed.append(AttributedString(markedText_, typingAttributes()));
        composed.append(TextLines::slice(line.shown, at, line.shown.length()));
        line.shown = composed;
    }
    line.width = TextMeasurer::size(line.shown).width;
    if (line.width <= rect.width()) {
        const TextAlignment aligned = typingAttributes().paragraphStyle->alignment;
        const double room = rect.width() - line.width;
        line.originX = rect.minX() + (aligned == TextAlignment::center  ? room / 2
                                      : aligned == TextAlignment::right ? room
                                                                        : 0);
        return line;
    }
    // Wider than the field: scrolled no further than needed, the caret's column kept inside.
    const double caret = boundaryX(editor().caret(), line);
    double scroll = std::clamp(scroll_, 0.0, line.width - rect.width() + 1);
    scroll = std::max(scroll, caret - rect.width() + 1);
    line.scroll = std::min(scroll, caret);
    line.originX = rect.minX() - line.scroll;
    return line;
}

double TextField::boundaryX(std::size_t offset, const LineLayout& line) const {
    std::size_t units = 0;
    if (isSecure) {
        const LineEditor& value = editor();
        // Each bullet is one UTF-16 unit, so counting characters is enough.
        for (std::size_t at = 0; at < offset; at = value.nextBoundary(at)) ++units;
    } else {
        units = utf16Length(stringValue().substr(0, offset));
    }
    // From the caret on, the text being composed stands before the value's.
    if (!markedText_.empty() && offset >= editor().caret()) units += utf16Length(markedText_);
    return line.originX + TextMeasurer::size(TextLines::slice(line.shown, 0, units)).width;
}

std::size_t TextField::offsetAt(double x) const {
    const LineLayout line = layout();
    const LineEditor& value = editor();
    std::vector<std::size_t> boundaries{0};
    for (std::size_t at = 0; at < value.text().size();) boundaries.push_back(at = value.nextBoundary(at));
    // The first boundary at or right of `x`, or the one before it when that is nearer.
    std::size_t low = 0, high = boundaries.size() - 1;
    // The search relies on boundaries running left to right. With boundaries at 0, 8 and 16, x =
    // 11 finds 16, then steps back to 8, which is 3 away against 5. A tie keeps the right one.
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (boundaryX(boundaries[mid], line) < x)
            low = mid + 1;
        else
            high = mid;
    }
    if (low > 0 && x - boundaryX(boundaries[low - 1], line) < boundaryX(boundaries[low], line) - x) --low;
    return boundaries[low];
}

void TextField::drawEditing(GraphicsContext& context, const Rect& rect, const AttributedString& shown) const {
    const LineLayout line = layout();
    const Rect caret = caretRect();
    const double top = caret.minY(), height = caret.height();
    const LineEditor& value = editor();
    context.save();
    context.clip(rect);
    if (value.hasSelection()) {
        const double from = boundaryX(value.selectionStart(), line);
        context.fillRect({from, top, boundaryX(value.selectionEnd(), line) - from, height}, Color::selectedControlColor());
    }
    // `shown` may be the placeholder, which layout's line, built from the value, does not contain.
    const AttributedString& drawn = markedText_.empty() ? shown : line.shown;
    // The text as tall as it lays out, about the caret's middle, as when it is not being edited.
    const double textHeight = TextMeasurer::size(drawn).height, textTop = caret.midY() - textHeight / 2;
    // Text that fits is placed by its own alignment, matching layout's originX. Scrolled text must
    // be flush left, or centring would shift it away from the caret and selection.
    if (line.width <= rect.width())
        context.drawText(drawn, {rect.minX(), textTop, rect.width(), textHeight});
    else
        context.drawText(leftAligned(drawn), {line.originX, textTop, line.width + 2, textHeight});
    // Measured directly, since boundaryX at the caret gives the far end of the composed text.
    if (!markedText_.empty()) {
        // The text being composed, underlined up to the caret that follows it.
        const double from =
            line.originX +
            TextMeasurer::size(TextLines::slice(line.shown, 0, utf16Length(stringValue().substr(0, value.caret())))).width;
        context.fillRect({from, top + height - 1, caret.minX() - from, 1}, *typingAttributes().foregroundColor);
    }
    if (!value.hasSelection()) context.fillRect(caret, *typingAttributes().foregroundColor);
    context.restore();
}

// A steady caret on whole pixels: a still field repaints exactly as it was.
Rect TextField::caretRect() const {
    const Rect rect = textRect();
    // Measuring a space gives an empty field a caret height too.
    const double height = std::min(rect.height(), TextMeasurer::size(AttributedString(" ", typingAttributes())).height);
    // Kept inside the text rectangle: at the right edge the one-unit caret starts at maxX - 1.
    const double x = std::max(rect.minX(), std::min(std::floor(boundaryX(editor().caret(), layout())), rect.maxX() - 1));
    return {x, rect.midY() - height / 2, 1, height};
}

}  // namespace platform
