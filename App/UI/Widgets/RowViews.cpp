/*
 * Lets the base class draw a row first, then overwrites the dirty rectangle with a flat or clear
 * colour.
 */
#include "App/UI/Widgets/RowViews.h"

#include "Platform/AppKit/GraphicsContext.h"

namespace sweepora {

using platform::CompositingOperation;
using platform::GraphicsContext;

void CustomHighlineRowView::draw(const platform::Rect& dirtyRect) {
    TableRowView::draw(dirtyRect);
    // With copy the clear colour replaces the pixels and so erases what the base drew; blended
    // over them, it would change nothing.
    if (auto* context = GraphicsContext::current())
        context->fillRect(dirtyRect, isSelected() ? tableSelectColor : platform::Color::clear(), CompositingOperation::copy);
}

void CustomOutlineRowView::draw(const platform::Rect& dirtyRect) {
    TableRowView::draw(dirtyRect);
    if (auto* context = GraphicsContext::current()) {
        context->fillRect(dirtyRect, platform::Color::clear(), context->compositingOperation());
        context->fillRect(dirtyRect, platform::Color::clear(), CompositingOperation::copy);
    }
}

}  // namespace sweepora
