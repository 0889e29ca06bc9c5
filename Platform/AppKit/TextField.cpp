#include "Platform/AppKit/TextField.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/AppKit/Clipboard.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace platform {

namespace {

// Where each character of a UTF-8 text begins, and its end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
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
    const Size size = TextMeasurer::size(field->attributedStringValue());
    field->setFrameSize({size.width + 4, size.height});
    return field;
}

AttributedString TextField::attributedStringValue() const {
    if (attributedValue_) return *attributedValue_;
    AttributedString value = Control::attributedStringValue();
    TextAttributes colour;
    colour.foregroundColor = textColor.value_or(Color::labelColor());
    value.addAttributes(colour);
    return value;
}

AttributedString TextField::displayedString() const {
    if (!isSecure) return attributedStringValue();
    const AttributedString value = attributedStringValue();
    std::string bullets;
    for (std::size_t i = 0; i < value.length(); ++i) bullets += "\u2022";
    return AttributedString(bullets, value.attributes(0));
}

bool TextField::becomeFirstResponder() {
    editing_ = isEditable;
    return true;
}

bool TextField::resignFirstResponder() {
    if (allSelected_) {
        allSelected_ = false;
        setNeedsDisplay();
    }
    if (editing_) {
        editing_ = false;
        textDidEndEditing();
    }
    return true;
}

void TextField::mouseDown(const Event& event) {
    // Labels pass clicks on; fields take them (the window made them first responder).
    if (!isEditable && !isSelectable) return View::mouseDown(event);
    if (allSelected_) {
        allSelected_ = false;
        setNeedsDisplay();
    }
}

void TextField::edit(std::string value) {
    if (value == stringValue()) return;
    undoValue_ = stringValue();
    redoValue_.reset();
    allSelected_ = false;
    // Typing keeps the attributes of the text as they were.
    const auto kept = attributedValue_ ? std::optional(attributedValue_->attributes(0)) : std::nullopt;
    setStringValue(value);
    if (kept) setAttributedStringValue(AttributedString(value, *kept));
    textDidChange();
}

void TextField::selectAll() {
    if (!editing_ || stringValue().empty()) return;
    allSelected_ = true;
    setNeedsDisplay();
}

void TextField::copy() {
    if (hasSelection() && !isSecure) Clipboard::setText(stringValue());
}

void TextField::cut() {
    if (!hasSelection() || isSecure || !isEnabled()) return;
    copy();
    edit({});
}

void TextField::paste() {
    if (!editing_ || !isEnabled()) return;
    std::string pasted = Clipboard::text();
    // One line: a field holds no line breaks.
    std::replace(pasted.begin(), pasted.end(), '\n', ' ');
    std::erase(pasted, '\r');
    edit(hasSelection() ? pasted : stringValue() + pasted);
}

void TextField::deleteSelection() {
    if (hasSelection() && isEnabled()) edit({});
}

void TextField::undo() {
    if (!editing_ || !undoValue_) return;
    std::string before = *undoValue_;
    edit(std::move(before));
    std::swap(undoValue_, redoValue_);
    undoValue_.reset();
}

void TextField::redo() {
    if (!editing_ || !redoValue_) return;
    std::string after = *redoValue_;
    const std::string now = stringValue();
    edit(std::move(after));
    undoValue_ = now;
}

void TextField::keyDown(const Event& event) {
    if (!editing_ || !isEnabled()) return View::keyDown(event);
    const std::string& typed = event.characters;
    if (typed == "\r" || typed == "\n" || typed == "\x03") {
        textDidEndEditing();
        return;
    }
    std::string value = hasSelection() ? std::string() : stringValue();
    if (typed == "\x7f" || typed == "\b") {
        if (hasSelection()) return edit({});
        if (value.empty()) return;
        std::size_t cut = value.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.erase(cut);
    } else if (!typed.empty() && static_cast<unsigned char>(typed[0]) >= 0x20 && !(event.modifierFlags & commandKey)) {
        value += typed;
    } else {
        return View::keyDown(event);
    }
    edit(std::move(value));
}

void TextField::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    const Rect b = bounds();
    if (drawsBackground) context->fillRect(b, backgroundColor.value_or(Color::textBackgroundColor()));
    if (isBezeled || isBordered) context->strokeRect(b.insetBy(0.5, 0.5), Color::separatorColor(), 1);
    if (hasSelection()) {
        const double width = std::min(b.width() - 4, TextMeasurer::size(displayedString()).width);
        context->fillRect({b.minX() + 2, b.minY() + 2, width, b.height() - 4}, Color::selectedControlColor());
    }
    drawText(*context, b.insetBy(2, 0));
}

void TextField::drawText(GraphicsContext& context, const Rect& rect) const {
    AttributedString shown = displayedString();
    if (stringValue().empty() && !placeholderString.empty()) {
        TextAttributes attributes = Control::attributedStringValue().attributes(0);
        attributes.foregroundColor = Color::secondaryLabelColor();
        shown = AttributedString(placeholderString, attributes);
    }
    if (maximumNumberOfLines != 1) return context.drawText(truncated(shown, rect.width()), rect);
    shown = truncated(shown, rect.width());
    // One line sits in the middle of the field's height.
    const double height = std::min(rect.height(), TextMeasurer::size(shown).height);
    context.drawText(shown, {rect.minX(), rect.midY() - height / 2, rect.width(), height});
}

AttributedString TextField::truncated(const AttributedString& text, double width) const {
    const bool head = lineBreakMode == LineBreakMode::byTruncatingHead;
    const bool middle = lineBreakMode == LineBreakMode::byTruncatingMiddle;
    if ((!head && !middle && lineBreakMode != LineBreakMode::byTruncatingTail) || text.length() == 0 ||
        TextMeasurer::size(text).width <= width)
        return text;
    const std::string whole = text.string();
    const auto attributes = text.attributes(0);
    const auto starts = characterStarts(whole);
    const std::size_t count = starts.size() - 1;
    const std::string ellipsis = "\u2026";
    const auto keeping = [&](std::size_t kept) {
        const std::size_t front = head ? 0 : middle ? (kept + 1) / 2 : kept;
        const std::size_t back = kept - front;
        return AttributedString(whole.substr(0, starts[front]) + ellipsis + whole.substr(starts[count - back]), attributes);
    };
    // The most characters that fit beside the ellipsis.
    std::size_t low = 0, high = count - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (TextMeasurer::size(keeping(mid)).width <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return keeping(low);
}

}  // namespace platform
