/*
 * Derives the knob rectangle from the scroll position and the visible share, and draws the slot
 * with the knob on top. Drawing asks rectForPart for both shapes, so an override of either draw
 * step still finds the same geometry there.
 */
#include "Platform/AppKit/Scroller.h"

#include <algorithm>

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

Rect Scroller::rectForPart(Part part) const {
    const Rect slot = bounds();
    if (part == Part::knobSlot) return slot;
    // Both fields are public and may hold values outside 0 to 1, so they are limited where they
    // are used.
    const double proportion = std::clamp(knobProportion, 0.0, 1.0);
    const double value = std::clamp(doubleValue, 0.0, 1.0);
    if (isVertical()) {
        // Example: a slot 200 high from y 0 with proportion 0.25 and value 0.4 gives length 50 and
        // offset 150 * 0.4 = 60, so the knob spans y 90 to 140.
        const double length = std::max(18.0, slot.height() * proportion);
        const double offset = (slot.height() - length) * value;
        // Value 0 is the top: measured from the upper edge in unflipped coordinates.
        return {slot.minX() + 3, slot.maxY() - offset - length, slot.width() - 6, length};
    }
    const double length = std::max(18.0, slot.width() * proportion);
    return {slot.minX() + (slot.width() - length) * value, slot.minY() + 3, length, slot.height() - 6};
}

void Scroller::draw(const Rect&) {
    drawKnobSlot(rectForPart(Part::knobSlot));
    drawKnob();
}

void Scroller::drawKnob() {
    // The whole document is visible, so the slot stays empty.
    if (knobProportion >= 1) return;
    if (auto* context = GraphicsContext::current()) {
        const Rect knob = rectForPart(Part::knob);
        const double radius = std::min(knob.width(), knob.height()) / 2;
        context->fillPath(BezierPath::roundedRect(knob, radius, radius), Color::labelColor().withAlpha(0.35));
    }
}

void Scroller::drawKnobSlot(const Rect& slotRect) {
    if (auto* context = GraphicsContext::current()) context->fillRect(slotRect, Color::separatorColor());
}

}  // namespace platform
