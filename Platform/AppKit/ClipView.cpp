/*
 * Scrolls a document by moving the clip view's bounds origin, with the document as its first
 * subview. Each move ends in scrollToPoint, which clamps the target, then tells the document and
 * an enclosing ScrollView.
 */
#include "Platform/AppKit/ClipView.h"

#include "Platform/AppKit/ScrollView.h"

#include <algorithm>

namespace platform {

bool ClipView::isFlipped() const {
    const auto doc = documentView();
    return doc && doc->isFlipped();
}

void ClipView::setDocumentView(const std::shared_ptr<View>& view) {
    // The old document must go first, since documentView returns the first subview.
    if (const auto old = documentView()) old->removeFromSuperview();
    if (view) {
        addSubview(view);
        view->setFrameOrigin({0, 0});
    }
    // Unflipped documents start scrolled to their top, as a reader expects.
    scrollToPoint({0, isFlipped() ? 0 : documentRect().height()});
}

Rect ClipView::documentRect() const {
    const auto doc = documentView();
    return doc ? Rect{0, 0, doc->frame().width(), doc->frame().height()} : Rect{};
}

Point ClipView::constrainScrollPoint(Point p) const {
    const Rect doc = documentRect();
    // A document 500 high in a 200 high clip scrolls from 0 to 300; a smaller document stays at 0.
    const double maxX = std::max(0.0, doc.width() - frame().width());
    const double maxY = std::max(0.0, doc.height() - frame().height());
    return {std::clamp(p.x, 0.0, maxX), std::clamp(p.y, 0.0, maxY)};
}

void ClipView::scrollToPoint(Point point) {
    // The origin changes before the notifications, so both receivers read the new position.
    setBoundsOrigin(constrainScrollPoint(point));
    if (const auto doc = documentView()) doc->visibleRectDidChange();
    if (const auto scroll = std::dynamic_pointer_cast<ScrollView>(superview())) scroll->reflectScrolledClipView();
}

void ClipView::resizeSubviews(Size oldSize) {
    View::resizeSubviews(oldSize);
    if (const auto doc = documentView()) doc->setNeedsLayout();
}

void ClipView::subviewFrameDidChange(View& view) {
    // Clamps again after a resize: at offset 250 in a 200 high clip, a document shrunk to 300
    // moves to 100.
    if (&view == documentView().get()) scrollToPoint(bounds().origin);
}

bool ClipView::scrollRectToVisible(const Rect& rect) {
    const Rect visible = bounds();
    Point origin = visible.origin;
    // Moves no further than needed: with 0 to 100 visible, a rectangle from 120 to 140 gives
    // origin 40.
    if (rect.minX() < visible.minX()) origin.x = rect.minX();
    else if (rect.maxX() > visible.maxX()) origin.x = rect.maxX() - visible.width();
    if (rect.minY() < visible.minY()) origin.y = rect.minY();
    else if (rect.maxY() > visible.maxY()) origin.y = rect.maxY() - visible.height();
    const Point constrained = constrainScrollPoint(origin);
    if (constrained == visible.origin) return false;
    scrollToPoint(constrained);
    return true;
}

}  // namespace platform
