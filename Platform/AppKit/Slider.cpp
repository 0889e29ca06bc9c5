/*
 * Converts pointer positions to a value and the value back to a knob rectangle, both over the same
 * travel: the track length less one knob. Press and drag pass through moveTo to setValue, which
 * limits the value and marks the slider for redrawing. Releasing sends the action whether or not
 * the slider is continuous.
 */
#include "Platform/AppKit/Slider.h"

#include <algorithm>
#include <sstream>

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

void Slider::setValue(double value) {
    // The bounds are sorted because std::clamp is undefined when the lower one exceeds the upper.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    RenderInvalidation::markDirty(*this);
}

std::string Slider::stringValue() const {
    std::ostringstream out;
    out << value_;
    return out.str();
}

// Text that is not a number reads as 0, which is then limited to the range.
void Slider::setStringValue(std::string value) { setValue(std::atof(value.c_str())); }

void Slider::moveTo(const Event& event) {
    const Point p = convertPointFrom(event.locationInWindow, nullptr);
    const Rect b = bounds();
    const double travel = (isVertical() ? b.height() : b.width()) - knobSize;
    // Taking off half a knob centers the knob on the pointer. Example: a slider 116 wide has a
    // travel of 100, so x 58 gives 50, a share of 0.5, and the value 0.5 in a range of 0 to 1.
    const double along = (isVertical() ? p.y - b.minY() : p.x - b.minX()) - knobSize / 2;
    // Without room to travel the slider goes to its minimum.
    const double share = travel > 0 ? std::clamp(along / travel, 0.0, 1.0) : 0;
    setValue(minValue + share * (maxValue - minValue));
}

void Slider::mouseDown(const Event& event) {
    if (!isEnabled()) return;
    moveTo(event);
    if (isContinuous) sendAction();
}

void Slider::mouseDragged(const Event& event) {
    if (!isEnabled()) return;
    moveTo(event);
    if (isContinuous) sendAction();
}

void Slider::mouseUp(const Event&) {
    if (isEnabled()) sendAction();
}

Rect Slider::knobRect() const {
    const Rect b = bounds();
    // An empty range puts the knob at the start of the track instead of dividing by zero.
    const double share = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    if (isVertical())
        return {b.midX() - knobSize / 2, b.minY() + share * (b.height() - knobSize), knobSize, knobSize};
    return {b.minX() + share * (b.width() - knobSize), b.midY() - knobSize / 2, knobSize, knobSize};
}

void Slider::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    const Rect b = bounds();
    const Rect track = isVertical() ? Rect{b.midX() - 2, b.minY(), 4, b.height()} : Rect{b.minX(), b.midY() - 2, b.width(), 4};
    context->fillPath(BezierPath::roundedRect(track, 2, 2), Color::separatorColor());
    context->fillPath(BezierPath::oval(knobRect()), Color::controlColor());
    context->strokePath(BezierPath::oval(knobRect().insetBy(0.5, 0.5)), Color::separatorColor());
}

}  // namespace platform
