#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Control.h"

namespace platform {
class GraphicsContext;
}

namespace platform {

// A label or an editable (optionally secure) text field. Editing is model state: typed keys
// change the string value, Return sends the action.
class TextField : public Control {
public:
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
    LineBreakMode lineBreakMode = LineBreakMode::byClipping;
    int maximumNumberOfLines = 1;

    AttributedString attributedStringValue() const override;
    // What is drawn: the value with its attributes, bullets for a secure field.
    AttributedString displayedString() const;

    bool acceptsFirstResponder() const override { return isEditable || isSelectable; }
    bool isEditing() const { return editing_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void keyDown(const Event& event) override;
    void mouseDown(const Event& event) override;
    void performClick() override {}
    void draw(const Rect& dirtyRect) override;

    // ----- The standard edit actions, on a field being edited -----
    // The whole value is selected until the next edit, click or the end of editing; typing
    // replaces it. A secure field never gives its value to the clipboard.
    void selectAll();
    bool hasSelection() const { return allSelected_ && !stringValue().empty(); }
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    // One step back to the value before the last edit, and forward again.
    void undo();
    void redo();

protected:
    // The value, or the placeholder when it is empty, inside `rect`.
    void drawText(GraphicsContext& context, const Rect& rect) const;
    // One line cut to `width` with an ellipsis where `lineBreakMode` truncates; as it is otherwise.
    AttributedString truncated(const AttributedString& text, double width) const;
    // An edit changed the value (SearchField sends its action here).
    virtual void textDidChange() {}
    virtual void textDidEndEditing() { sendAction(); }

private:
    // Sets the value as an edit: keeps the attributes, remembers the value before for undo and
    // tells textDidChange.
    void edit(std::string value);
    bool editing_ = false;
    bool allSelected_ = false;
    std::optional<std::string> undoValue_;
    std::optional<std::string> redoValue_;
};

}  // namespace platform
