/*
 * Presents a button as a control whose content, look and state are all kept in a replaceable cell.
 * Accessors forward to that cell, and setters that alter the look also ask for a redraw.
 * Construction, the state setter, key handling and the class methods that build ready-made buttons
 * are implemented out of line.
 */
#pragma once
#include <memory>

#include "Platform/AppKit/ButtonCell.h"
#include "Platform/AppKit/Control.h"

namespace platform {

// A push button, toggle, check box (switch type) or radio button, drawn by its cell.
class Button : public Control {
public:
    explicit Button(Rect frame = {});
    static std::shared_ptr<Button> make(Rect frame = {}) { return std::make_shared<Button>(frame); }
    static std::shared_ptr<Button> checkBox(std::string title, Action action = {});
    static std::shared_ptr<Button> radioButton(std::string title, Action action = {});

    bool isFlipped() const override { return true; }

    // The cell is shared, not copied. Changing its public fields directly skips the redraw that
    // the setters here request.
    std::shared_ptr<ButtonCell> cell() const { return cell_; }
    // Null is ignored, which keeps cell_ non-null for the unchecked accessors below.
    void setCell(std::shared_ptr<ButtonCell> cell);

    const std::string& title() const { return cell_->title(); }
    // Needs no setNeedsDisplay, because the cell marks the rendering dirty itself.
    void setTitle(std::string title) { cell_->setTitle(std::move(title)); }
    AttributedString attributedTitle() const { return cell_->attributedTitle(); }
    void setAttributedTitle(AttributedString title) { cell_->setAttributedTitle(std::move(title)); }
    std::shared_ptr<Image> image() const { return cell_->image; }
    void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> alternateImage() const { return cell_->alternateImage; }
    // Unlike setImage, this leaves the image position alone, so with noImage the alternate stays
    // hidden. The cell shows it only in the on state.
    void setAlternateImage(std::shared_ptr<Image> image) { cell_->alternateImage = std::move(image), setNeedsDisplay(); }
    ImagePosition imagePosition() const { return cell_->imagePosition; }
    void setImagePosition(ImagePosition position) { cell_->imagePosition = position, setNeedsDisplay(); }
    ImageScaling imageScaling() const { return cell_->imageScaling; }
    void setImageScaling(ImageScaling scaling) { cell_->imageScaling = scaling, setNeedsDisplay(); }
    BezelStyle bezelStyle() const { return cell_->bezelStyle; }
    void setBezelStyle(BezelStyle style) { cell_->bezelStyle = style, setNeedsDisplay(); }
    bool isBordered() const { return cell_->isBordered; }
    void setBordered(bool bordered) { cell_->isBordered = bordered, setNeedsDisplay(); }
    bool isTransparent() const { return cell_->isTransparent; }
    void setTransparent(bool transparent) { cell_->isTransparent = transparent, setNeedsDisplay(); }
    ButtonType buttonType() const { return cell_->buttonType(); }
    // Switch and radio types also reset the cell's image position and border, so set those
    // afterwards if they should differ.
    void setButtonType(ButtonType type) { cell_->setButtonType(type), setNeedsDisplay(); }
    bool allowsMixedState() const { return cell_->allowsMixedState; }
    // Affects only where the next click leads. The current state is kept, so nothing is redrawn.
    void setAllowsMixedState(bool allows) { cell_->allowsMixedState = allows; }
    const std::string& keyEquivalent() const { return cell_->keyEquivalent; }
    void setKeyEquivalent(std::string key) { cell_->keyEquivalent = std::move(key); }
    unsigned keyEquivalentModifierMask() const { return cell_->keyEquivalentModifierMask; }
    // Only Shift, Control, Option and Command bits take part in matching.
    void setKeyEquivalentModifierMask(unsigned mask) { cell_->keyEquivalentModifierMask = mask; }
    std::optional<Color> contentTintColor() const { return cell_->contentTintColor; }
    void setContentTintColor(std::optional<Color> color) { cell_->contentTintColor = color, setNeedsDisplay(); }

    // The state, stored in the cell; every assignment goes through setState, which subclasses
    // override to follow it.
    virtual int state() const { return cell_->state; }
    virtual void setState(int state);

    // Moves to the next state (radio buttons turn their siblings off), then sends the action.
    void performClick() override;
    // Returns true when the key triggered a click here, else whatever Control answers.
    bool performKeyEquivalent(const Event& event) override;
    void draw(const Rect& dirtyRect) override;
    bool acceptsFirstResponder() const override { return false; }

private:
    static std::shared_ptr<Button> titled(ButtonType type, std::string title, Action action);
    // Set by the constructor and never null afterwards.
    std::shared_ptr<ButtonCell> cell_;
};

}  // namespace platform
