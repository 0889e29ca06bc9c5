/*
 * Turns a programmatic click or a matching key press into a state change and an action, while the
 * cell holds the content and does the drawing. State changes go through the virtual setState, so
 * subclasses can follow them.
 */
#include "Platform/AppKit/Button.h"

#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

Button::Button(Rect frame) : Control(frame), cell_(std::make_shared<ButtonCell>()) {}

std::shared_ptr<Button> Button::titled(ButtonType type, std::string title, Action action) {
    auto button = make();
    button->setButtonType(type);
    button->setTitle(std::move(title));
    button->action = std::move(action);
    return button;
}

std::shared_ptr<Button> Button::checkBox(std::string title, Action action) {
    return titled(ButtonType::switch_, std::move(title), std::move(action));
}

std::shared_ptr<Button> Button::radioButton(std::string title, Action action) {
    return titled(ButtonType::radio, std::move(title), std::move(action));
}

// Title, image, type and state live in the cell, so replacing it replaces them all.
void Button::setCell(std::shared_ptr<ButtonCell> cell) {
    if (!cell) return;
    cell_ = std::move(cell);
    setNeedsDisplay();
}

void Button::setImage(std::shared_ptr<Image> image) {
    cell_->image = std::move(image);
    // Only a position of noImage is replaced, so a position chosen earlier stays. The choice
    // depends on the title at this moment, so set the title first.
    if (cell_->image && cell_->imagePosition == ImagePosition::noImage)
        cell_->imagePosition = title().empty() ? ImagePosition::imageOnly : ImagePosition::imageLeft;
    setNeedsDisplay();
}

void Button::setState(int state) {
    cell_->state = state;
    RenderInvalidation::markDirty(*this);
}

void Button::performClick() {
    if (!isEnabled()) return;
    if (cell_->changesState()) setState(cell_->nextState());
    // The group is every radio button directly under the same superview. Those switched off send
    // no action.
    if (buttonType() == ButtonType::radio)
        if (const auto parent = superview())
            for (const auto& sibling : parent->subviews())
                if (auto radio = std::dynamic_pointer_cast<Button>(sibling);
                    radio && radio.get() != this && radio->buttonType() == ButtonType::radio)
                    radio->setState(stateOff);
    // Sent last, so the handler finds the new state in place.
    sendAction();
}

bool Button::performKeyEquivalent(const Event& event) {
    // These four modifiers must match exactly: a mask of commandKey alone rejects Command+Shift,
    // while other flags in the event are ignored.
    constexpr unsigned relevant = shiftKey | controlKey | optionKey | commandKey;
    const auto& key = cell_->keyEquivalent;
    if (!key.empty() && isEnabled() && !isHiddenOrHasHiddenAncestor() && key == event.charactersIgnoringModifiers &&
        (cell_->keyEquivalentModifierMask & relevant) == (event.modifierFlags & relevant)) {
        performClick();
        return true;
    }
    return Control::performKeyEquivalent(event);
}

void Button::draw(const Rect&) { cell_->draw(bounds(), *this); }

}  // namespace platform
