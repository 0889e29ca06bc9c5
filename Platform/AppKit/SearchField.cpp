/*
 * Chooses when search text sends the action, and draws the field with fully round ends.
 * sendsWholeSearchString selects one of two moments, each text change or the end of editing.
 */
#include "Platform/AppKit/SearchField.h"

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

void SearchField::cancel() {
    // An already empty field sends no action.
    if (stringValue().empty()) return;
    setStringValue("");
    sendAction();
}

void SearchField::textDidChange() {
    if (!sendsWholeSearchString) sendAction();
}

void SearchField::textDidEndEditing() {
    if (sendsWholeSearchString) sendAction();
}

void SearchField::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    const Rect b = bounds();
    const double radius = b.height() / 2;
    context->fillPath(BezierPath::roundedRect(b, radius, radius), backgroundColor.value_or(Color::textBackgroundColor()));
    // A stroke straddles its path; the inset keeps a one point line within the bounds.
    context->strokePath(BezierPath::roundedRect(b.insetBy(0.5, 0.5), radius, radius), Color::separatorColor());
    // Without save and restore the clip would stay on the context for later drawing.
    context->save();
    const Rect inner = textRect();
    context->clip(inner);
    drawText(*context, inner);
    context->restore();
}

}  // namespace platform
