#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The editing state of one line of UTF-8 text, free of any view: the text and a selection that
// runs from an anchor to the caret. Both are byte offsets that always sit on a character boundary,
// so no edit ever splits a character; an empty selection is the caret alone.
class LineEditor {
public:
    enum class Movement { left, right, home, end };

    LineEditor() = default;
    explicit LineEditor(std::string text) { setText(std::move(text)); }

    const std::string& text() const { return text_; }
    // New text with the caret at its end and nothing selected.
    void setText(std::string text);

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }

    // Moves the caret a character or to an end of the line; `extend` keeps the anchor where it is.
    // Without it, Left and Right first collapse a selection to its start or end.
    void move(Movement movement, bool extend);
    // Puts the caret at `offset` (brought back to the character boundary at or before it).
    void placeCaret(std::size_t offset, bool extend);
    void selectAll();
    // Selects the word around `offset` (a run of characters other than spaces and ASCII
    // punctuation), or the one character there that is neither.
    void selectWord(std::size_t offset);

    // Typing and pasting: `typed` replaces the selection and the caret follows it.
    void insert(std::string_view typed);
    // Backspace and forward delete: the selection, else the character before or after the caret.
    void deleteBackward();
    void deleteForward();
    void deleteSelection() { insert({}); }

    // Where the character before or after `offset` begins (the text's ends stay where they are).
    std::size_t previousBoundary(std::size_t offset) const;
    std::size_t nextBoundary(std::size_t offset) const;

    friend bool operator==(const LineEditor&, const LineEditor&) = default;

private:
    bool isBoundary(std::size_t offset) const;
    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
};

}  // namespace platform
