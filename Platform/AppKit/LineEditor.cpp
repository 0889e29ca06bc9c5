/*
 * Edits a single line of UTF-8 text through two byte offsets, an anchor and a caret. Caret motion
 * passes through placeCaret, which pulls an offset back to a character boundary, while typing and
 * both deletes end in insert, which replaces the selected range. The boundary functions step over
 * whole characters, and moves, deletes and word selection rely on them.
 */
#include "Platform/AppKit/LineEditor.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits are enough to tell them
// from ASCII and lead bytes.
bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Characters outside ASCII (Japanese among them) count as word characters.
bool isWordByte(char byte) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can
    // hold.
    return static_cast<unsigned char>(byte) >= 0x80 || std::isalnum(static_cast<unsigned char>(byte)) || byte == '_';
}

}  // namespace

void LineEditor::setText(std::string text) {
    text_ = std::move(text);
    anchor_ = caret_ = text_.size();
}

// Where a character begins: not inside the sequence a lead byte opened. A byte that fits no
// sequence (the text is not UTF-8 there) counts as one character of its own.
bool LineEditor::isBoundary(std::size_t offset) const {
    // Both ends of the text count as boundaries, so the loops that step until a boundary stop at 0
    // or at the text's size.
    if (offset == 0 || offset >= text_.size() || !isContinuation(text_[offset])) return true;
    std::size_t lead = offset;
    while (lead > 0 && offset - lead < 3 && isContinuation(text_[lead])) --lead;
    const auto byte = static_cast<unsigned char>(text_[lead]);
    // The lead byte tells how many bytes belong to it. For C3 A9, offset 1 lies 1 byte past a lead
    // of length 2, so it is inside the character; for 'a' followed by a stray A9, the length is 1
    // and the stray byte starts its own character.
    const std::size_t length = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return isContinuation(text_[lead]) || offset - lead >= length;
}

std::size_t LineEditor::previousBoundary(std::size_t offset) const {
    if (offset == 0) return 0;
    --offset;
    while (!isBoundary(offset)) --offset;
    return offset;
}

std::size_t LineEditor::nextBoundary(std::size_t offset) const {
    if (offset >= text_.size()) return text_.size();
    ++offset;
    while (!isBoundary(offset)) ++offset;
    return offset;
}

void LineEditor::move(Movement movement, bool extend) {
    std::size_t to = caret_;
    switch (movement) {
        case Movement::left:
            to = hasSelection() && !extend ? selectionStart() : previousBoundary(caret_);
            break;
        case Movement::right:
            to = hasSelection() && !extend ? selectionEnd() : nextBoundary(caret_);
            break;
        case Movement::home:
            to = 0;
            break;
        case Movement::end:
            to = text_.size();
            break;
    }
    placeCaret(to, extend);
}

void LineEditor::placeCaret(std::size_t offset, bool extend) {
    offset = std::min(offset, text_.size());
    while (!isBoundary(offset)) --offset;
    caret_ = offset;
    if (!extend) anchor_ = offset;
}

void LineEditor::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void LineEditor::selectWord(std::size_t offset) {
    placeCaret(offset, false);
    std::size_t start = caret_, end = caret_;
    // Just after a word's last character is still that word.
    if ((end == text_.size() || !isWordByte(text_[end])) && start > 0 && isWordByte(text_[start - 1]))
        end = start = previousBoundary(start);
    // A non-word character is selected alone. In "ab, c", offset 2 steps back and selects "ab" (0
    // to 2), while offset 3 follows a comma and selects just the space (3 to 4).
    if (end < text_.size() && !isWordByte(text_[end])) {
        end = nextBoundary(end);
    } else {
        while (start > 0 && isWordByte(text_[start - 1])) start = previousBoundary(start);
        while (end < text_.size() && isWordByte(text_[end])) end = nextBoundary(end);
    }
    anchor_ = start;
    caret_ = end;
}

void LineEditor::insert(std::string_view typed) {
    const std::size_t start = selectionStart();
    text_.replace(start, selectionEnd() - start, typed);
    anchor_ = caret_ = start + typed.size();
}

void LineEditor::deleteBackward() {
    // With nothing selected, the anchor moves back one character to make a selection to delete. At
    // offset 0 it stays put and the deletion changes nothing.
    if (!hasSelection()) anchor_ = previousBoundary(caret_);
    deleteSelection();
}

void LineEditor::deleteForward() {
    if (!hasSelection()) anchor_ = nextBoundary(caret_);
    deleteSelection();
}

}  // namespace platform
