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

protected:
    // The value, or the placeholder when it is empty, inside `rect`.
    void drawText(GraphicsContext& context, const Rect& rect) const;
    // One line cut to `width` with an ellipsis where `lineBreakMode` truncates; as it is otherwise.
    AttributedString truncated(const AttributedString& text, double width) const;
    // An edit changed the value (SearchField sends its action here).
    virtual void textDidChange() {}
    virtual void textDidEndEditing() { sendAction(); }

private:
    bool editing_ = false;
};

}  // namespace platform
