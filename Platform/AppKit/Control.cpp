/*
 * Keeps a control's value as plain text with an optional attributed version, and sends its action
 * on a click. Numbers are converted to and from that text. A press runs through mouseDown(),
 * performClick() and sendAction(), and the setters that change what is shown mark the view dirty.
 */
#include "Platform/AppKit/Control.h"

#include <cstdlib>
#include <sstream>

#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    RenderInvalidation::markDirty(*this);
}

void Control::setStringValue(std::string value) {
    stringValue_ = std::move(value);
    // Otherwise attributedStringValue() would go on returning the old styled text.
    attributedValue_.reset();
    RenderInvalidation::markDirty(*this);
}

// Reads the leading number: "12abc" gives 12, and empty or non-numeric text gives 0.
int Control::intValue() const { return std::atoi(stringValue().c_str()); }

double Control::doubleValue() const { return std::atof(stringValue().c_str()); }

void Control::setDoubleValue(double value) {
    std::ostringstream out;
    out << value;
    setStringValue(out.str());
}

AttributedString Control::attributedStringValue() const {
    if (attributedValue_) return *attributedValue_;
    TextAttributes attributes;
    attributes.font = font.value_or(Font::systemFont(Font::systemFontSize));
    ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    attributes.paragraphStyle = paragraph;
    return AttributedString(stringValue(), attributes);
}

void Control::setAttributedStringValue(AttributedString value) {
    // Must come before the move below, which empties the argument.
    stringValue_ = value.string();
    attributedValue_ = std::move(value);
    RenderInvalidation::markDirty(*this);
}

void Control::setTarget(const std::shared_ptr<void>& target) {
    target_ = target;
    // An expired target and one never set both lock to null; this flag tells them apart, so a
    // control without a target still sends.
    hasTarget_ = target != nullptr;
}

bool Control::sendAction() {
    if (!action || (hasTarget_ && target_.expired())) return false;
    action(*this);
    return true;
}

void Control::performClick() {
    if (enabled_) sendAction();
}

void Control::mouseDown(const Event&) {
    if (enabled_) performClick();
}

}  // namespace platform
