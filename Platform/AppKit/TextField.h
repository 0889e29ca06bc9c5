#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Control.h"
#include "Platform/AppKit/LineEditor.h"

namespace platform {
class GraphicsContext;
}

namespace platform {

// A label or an editable (optionally secure) text field. Editing is model state: a caret and a
// selection over the value (a LineEditor), moved by the arrow, Home and End keys (Shift extends),
// a click and a drag; typed keys change the value there, Return sends the action. While it is
// edited a one-line field draws a steady caret and scrolls its text to keep the caret in sight.
class TextField : public Control {
public:
    // The plain field's margin on each side of its text.
    static constexpr double textMargin = 2;

    explicit TextField(Rect frame = {});
    static std::shared_ptr<TextField> make(Rect frame = {}) { return std::make_shared<TextField>(frame); }
    // Not editable, not selectable, no bezel or background: a piece of text.
    static std::shared_ptr<TextField> label(std::string text);

    bool isFlipped() const override { return true; }

    bool isEditable = true;
    bool isSelectable = true;
    bool isBezeled = true;
    bool isBordered = false;
    bool drawsBackground = true;
    bool isSecure = false;
    std::optional<Color> backgroundColor;
    std::optional<Color> textColor;
    std::string placeholderString;
    // When set, the placeholder is drawn with these attributes instead of the field's own font in
    // the secondary colour.
    std::optional<AttributedString> placeholderAttributedString;
    LineBreakMode lineBreakMode = LineBreakMode::byClipping;
    // 1: one line, cut as `lineBreakMode` says. Otherwise the text wraps (TextLines::wrapped) onto
    // at most this many lines (0: no limit) and as many as the field's height holds, the last cut
    // with an ellipsis when text is left over.
    int maximumNumberOfLines = 1;

    AttributedString attributedStringValue() const override;
    // What is drawn: the value with its attributes, bullets for a secure field.
    AttributedString displayedString() const;
    // The lines drawn, top to bottom, as laid out in the field's text rectangle (the placeholder's
    // when the value is empty).
    std::vector<AttributedString> lines() const;

    bool acceptsFirstResponder() const override { return isEditable || isSelectable; }
    bool isEditing() const { return editing_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void keyDown(const Event& event) override;
    void mouseDown(const Event& event) override;
    void performClick() override {}
    void draw(const Rect& dirtyRect) override;

    // ----- The standard edit actions, on a field being edited -----
    // Cut and copy take the selection; a secure field never gives its value to the clipboard.
    void selectAll();
    bool hasSelection() const { return editing_ && editor().hasSelection(); }
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    // One step back to the value (and selection) before the last edit, and forward again.
    void undo();
    void redo();

    // The caret and selection over the value (a value set from outside puts the caret at its end).
    const LineEditor& editor() const;
    // Where the caret is drawn while the field is edited, in its coordinates (an input method
    // puts its candidates beside it).
    Rect caretRect() const;
    // An input method's text while it composes: shown underlined before the caret, not part of the
    // value (what the method commits comes as typing, which ends the composition). A secure field
    // takes none.
    void setMarkedText(std::string text);
    const std::string& markedText() const { return markedText_; }
    void mouseDragged(const Event& event) override;

protected:
    // The value, or the placeholder when it is empty, inside `rect`.
    void drawText(GraphicsContext& context, const Rect& rect) const;
    // An edit changed the value (SearchField sends its action here).
    virtual void textDidChange() {}
    virtual void textDidEndEditing() { sendAction(); }

    // Where the value's text is laid out in the field (inside its margins or bezel).
    virtual Rect textRect() const { return bounds().insetBy(textMargin, 0); }

private:
    // How the edited line sits in textRect(): where its first character starts and how far it is
    // scrolled to keep the caret in sight.
    struct LineLayout {
        AttributedString shown;  // the value as drawn
        double originX = 0;
        double scroll = 0;
        double width = 0;
    };
    LineLayout layout() const;
    // One line as drawn: `shown` cut to the width, and its height.
    struct CutLine {
        AttributedString shown;
        double width = 0;
        LineBreakMode mode = LineBreakMode::byClipping;
        std::uint64_t measurer = 0;
        AttributedString line;
        double height = 0;
    };
    // `shown` cut to `width` as lineBreakMode says. The last cut is kept: a label repainted
    // unchanged (on every repaint that covers it) is not cut and measured again.
    const CutLine& cutLine(const AttributedString& shown, double width) const;
    // The value, or the placeholder in the secondary colour when the value is empty.
    AttributedString shownText() const;
    // The attributes typed text gets: the value's first, else the field's font and colour.
    TextAttributes typingAttributes() const;
    // Where the character boundary at `offset` of the value is drawn, in the field's coordinates;
    // and the boundary nearest `x`.
    double boundaryX(std::size_t offset, const LineLayout& line) const;
    std::size_t offsetAt(double x) const;
    void drawEditing(GraphicsContext& context, const Rect& rect, const AttributedString& shown) const;
    // The value as an edit: keeps the attributes, remembers what it was for undo and tells
    // textDidChange; a new caret or selection alone is only redrawn.
    void commit(const LineEditor& edited);
    void apply(const LineEditor& edited);
    bool editing_ = false;
    // Follows the value: a value set from outside resets it.
    mutable LineEditor editor_;
    double scroll_ = 0;
    std::string markedText_;
    std::optional<LineEditor> undoState_;
    std::optional<LineEditor> redoState_;
    mutable std::optional<CutLine> cut_;
};

}  // namespace platform
