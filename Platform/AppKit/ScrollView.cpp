/*
 * Lays out a clip view with scrollers over it and turns wheel events into scroll positions.
 * Changes of document view, frame or scrollers end in tile(), which sizes the clip view first and
 * then places the scrollers, because their knobs are computed from the clip view's document and
 * visible rectangles.
 */
#include "Platform/AppKit/ScrollView.h"

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/TableView.h"

namespace platform {

// Only creates the clip view; the first tile() makes it a subview, and make() runs that at once.
ScrollView::ScrollView(Rect frame) : View(frame), clip_(ClipView::make({0, 0, frame.size.width, frame.size.height})) {}

std::shared_ptr<ScrollView> ScrollView::make(Rect frame) {
    auto view = std::make_shared<ScrollView>(frame);
    view->tile();
    return view;
}

void ScrollView::setDocumentView(const std::shared_ptr<View>& view) {
    clip_->setDocumentView(view);
    tile();
}

void ScrollView::setHasVerticalScroller(bool has) {
    hasVertical_ = has;
    // Turning the flag off keeps the scroller, which placeScroller hides, and turning it on again
    // reuses it.
    if (has && !vertical_) setVerticalScroller(Scroller::make());
    tile();
}

void ScrollView::setHasHorizontalScroller(bool has) {
    hasHorizontal_ = has;
    if (has && !horizontal_) setHorizontalScroller(Scroller::make());
    tile();
}

void ScrollView::setVerticalScroller(std::shared_ptr<Scroller> scroller) {
    // The old scroller must leave the view tree, or it would stay on screen without placeScroller
    // updating it any more. Passing null just removes it.
    if (vertical_) vertical_->removeFromSuperview();
    vertical_ = std::move(scroller);
    if (vertical_) addSubview(vertical_);
    tile();
}

void ScrollView::setHorizontalScroller(std::shared_ptr<Scroller> scroller) {
    if (horizontal_) horizontal_->removeFromSuperview();
    horizontal_ = std::move(scroller);
    if (horizontal_) addSubview(horizontal_);
    tile();
}

void ScrollView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    tile();
}

void ScrollView::placeScroller(const std::shared_ptr<Scroller>& scroller, bool vertical) {
    if (!scroller) return;
    const Size size = frame().size;
    const Rect doc = clip_->documentRect();
    const Rect visible = clip_->documentVisibleRect();
    const double docLength = vertical ? doc.height() : doc.width();
    const double visibleLength = vertical ? visible.height() : visible.width();
    // Example: a document 1000 high with 250 visible has a range of 750 and a knob proportion of
    // 0.25. Scrolled to y 300 the position is 300 / 750 = 0.4, which becomes 0.6 for an unflipped
    // document.
    const double range = docLength - visibleLength;
    scroller->knobProportion = docLength > 0 ? std::min(1.0, visibleLength / docLength) : 1;
    double position = range > 0 ? (vertical ? visible.minY() : visible.minX()) / range : 0;
    // Knob value 0 is the top; an unflipped document's top is its largest y.
    if (vertical && !clip_->isFlipped()) position = 1 - position;
    // With nothing to scroll, the inversion above leaves 1 for an unflipped document, so the value
    // is put back to 0 here.
    scroller->doubleValue = range > 0 ? position : 0;
    const bool wanted = vertical ? hasVertical_ : hasHorizontal_;
    scroller->setHidden(!wanted || (autohidesScrollers && scroller->knobProportion >= 1));
    if (vertical)
        scroller->setFrame({size.width - Scroller::width, 0, Scroller::width, size.height});
    else
        scroller->setFrame({0, 0, size.width, Scroller::width});
}

void ScrollView::tile() {
    if (!built_) {
        // Here rather than in the constructor, which cannot hand out a shared pointer to itself.
        built_ = true;
        // built_ is already true, so a tile() reached from inside addSubview does not add the clip
        // view twice. It goes below its siblings because scrollers may have been added first and
        // must lie over the document.
        addSubview(clip_, Ordering::below, nullptr);
    }
    const Size size = frame().size;
    clip_->setFrame({0, 0, size.width, size.height});
    // Applies the origin again after the resize and before the scrollers read the visible
    // rectangle.
    clip_->scrollToPoint(clip_->bounds().origin);
    reflectScrolledClipView();
}

void ScrollView::reflectScrolledClipView() {
    placeScroller(vertical_, true);
    placeScroller(horizontal_, false);
}

void ScrollView::scrollToPoint(Point point) { clip_->scrollToPoint(point); }

namespace {
// AppKit's line of a scroll view.
constexpr double lineScroll = 10;

// How far one line moves a document down: a table's row, else a line.
double verticalLineScroll(const View* document) {
    // The first row stands for all of them, even when heights differ; a table without rows scrolls
    // by the plain line.
    if (const auto* table = dynamic_cast<const TableView*>(document); table && table->numberOfRows() > 0)
        return table->rectOfRow(0).height();
    return lineScroll;
}
}  // namespace

void ScrollView::scrollWheel(const Event& event) {
    // A wheel without precise deltas counts lines.
    const bool precise = event.hasPreciseScrollingDeltas;
    Point origin = clip_->bounds().origin;
    origin.x -= event.scrollingDeltaX * (precise ? 1 : lineScroll);
    // Example: a delta of 1 without precise deltas, over a flipped table with rows 24 high, lowers
    // origin.y by 24. Unflipped, the origin rises instead, and both move the view towards the top
    // of the document.
    origin.y += (clip_->isFlipped() ? -1 : 1) * event.scrollingDeltaY *
                (precise ? 1 : verticalLineScroll(documentView().get()));
    scrollToPoint(origin);
}

void ScrollView::draw(const Rect& dirtyRect) {
    if (!drawsBackground) return;
    if (auto* context = GraphicsContext::current()) context->fillRect(dirtyRect, backgroundColor);
}

}  // namespace platform
