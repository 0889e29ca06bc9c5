/*
 * Paints a table row: the background first, then the selection over it. Both do nothing without a
 * current graphics context, and subclasses can replace either step.
 */
#include "Platform/AppKit/TableRowView.h"

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

void TableRowView::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
}

void TableRowView::draw(const Rect& dirtyRect) {
    drawBackground(dirtyRect);
    if (selected_ && selectionHighlightStyle != SelectionHighlightStyle::none) drawSelection(dirtyRect);
}

void TableRowView::drawBackground(const Rect& dirtyRect) {
    // An unset backgroundColor paints nothing, so whatever lies behind the row shows through.
    if (auto* context = GraphicsContext::current(); context && backgroundColor) context->fillRect(dirtyRect, *backgroundColor);
}

void TableRowView::drawSelection(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    // An emphasized row gets the full accent colour, any other the paler selected-control colour
    // at 0.6 alpha.
    const Color color = isEmphasized() ? Color::controlAccentColor() : Color::selectedControlColor().withAlpha(0.6);
    context->fillRect(bounds(), color);
}

}  // namespace platform
