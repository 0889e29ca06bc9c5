/*
 * Keeps a tree of views consistent while it changes, and does its layout, coordinate conversion,
 * hit testing and tracking. Superviews own their subviews, and the links back up are weak.
 * Insertion and removal go through insertSubview and removeFromSuperview, which keep the superview
 * link, responder chain, window and layout marks in step. A new size passes from setFrame through
 * resizeSubviews and resize into each subview's setFrame, and so down the tree. Layout requests
 * travel the other way, marking superviews until layoutSubtreeIfNeeded follows the marks down.
 */
#include "Platform/AppKit/View.h"

#include <algorithm>

#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/Window.h"

namespace platform {

View::View(Rect frame) : frame_(frame) {}

void View::setFrame(const Rect& frame) {
    const Size oldSize = frame_.size;
    // Stored before anything else runs: the layer, the subviews' resize and the tracking areas all
    // read the new frame or bounds.
    frame_ = frame;
    syncLayerGeometry();
    if (oldSize != frame.size) {
        // Shrunk to nothing, the subviews keep their layout: shrinking them too would clamp their
        // lengths at zero, which growing back could not undo. They take the change from the size
        // they were laid out for once the view has room again.
        const bool collapsed = frame.size.width <= 0 || frame.size.height <= 0;
        // Only the first collapse is recorded. Going from width 100 to 0 and then to 80 gives the
        // subviews one change of -20, measured from 100.
        if (collapsed && !collapsedFrom_) collapsedFrom_ = oldSize;
        if (autoresizesSubviews && !collapsed) resizeSubviews(collapsedFrom_.value_or(oldSize));
        if (!collapsed) collapsedFrom_.reset();
        updateTrackingAreas();
        setNeedsLayout();
    }
    if (const auto parent = superview()) parent->subviewFrameDidChange(*this);
    RenderInvalidation::markDirty(*this);
}

void View::setBoundsOrigin(Point origin) {
    boundsOrigin_ = origin;
    syncLayerGeometry();
    updateTrackingAreas();
    RenderInvalidation::markDirty(*this);
}

void View::syncLayerGeometry() {
    if (!layer_) return;
    layer_->setBounds(bounds());
    // A layer is placed by its anchor point: with a frame x of 10, a width of 200 and an anchor of
    // 0.5, the position is 110.
    layer_->setPosition({frame_.origin.x + layer_->anchorPoint().x * frame_.size.width,
                         frame_.origin.y + layer_->anchorPoint().y * frame_.size.height});
    layer_->setGeometryFlipped(isFlipped());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    // The reference may point into a superview's own list, from which the removal below erases it;
    // the copy keeps the view alive.
    const auto keep = view;
    if (keep->superview()) keep->removeFromSuperview();
    // Clamped only after the removal, which shortens this very list when the view was already a
    // subview here.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = sharedAs<View>();
    // A view marked while it had no superview could not pass the mark up, so that is made good
    // here.
    if (keep->needsLayout_ || keep->layoutBelow_) markLayoutBelow();
    keep->attachNextResponder(shared_from_this());
    // Comes after the superview and responder links, so the window callbacks find the view already
    // in its place.
    keep->setWindowRecursively(window());
    keep->viewDidMoveToSuperview();
    didAddSubview(keep);
    RenderInvalidation::markDirty(*this);
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::addSubview(const std::shared_ptr<View>& view, Ordering ordering, const std::shared_ptr<View>& other) {
    auto it = std::find(subviews_.begin(), subviews_.end(), other);
    if (other && it != subviews_.end() && other != view) {
        std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + (ordering == Ordering::above ? 1 : 0);
        if (view->superview().get() == this) {
            const auto current = std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin();
            // Removing the view first shifts later siblings down. In A B C, putting A above C
            // gives index 3, but once A is out the list is B C and the right index is 2.
            if (static_cast<std::size_t>(current) < index) --index;
        }
        insertSubview(view, index);
    } else {
        insertSubview(view, ordering == Ordering::above ? subviews_.size() : 0);
    }
}

void View::attachNextResponder(const std::shared_ptr<Responder>& next) {
    // The order is view, controller, `next`. With a null `next` the view still leads to its
    // controller; only the controller's link is cleared.
    if (const auto controller = viewController()) {
        setNextResponder(controller);
        controller->setNextResponder(next);
    } else {
        setNextResponder(next);
    }
}

void View::removeFromSuperview() {
    const auto parent = superview();
    if (!parent) return;
    // The superview's list may hold the last strong reference, so this one keeps the view alive
    // until the callbacks are done.
    const auto self = sharedAs<View>();
    // While it is still in its window: where it was is repainted.
    RenderInvalidation::markDirty(*this);
    // Told before the erase, so the superview still finds the view among its subviews.
    parent->willRemoveSubview(self);
    std::erase(parent->subviews_, self);
    superview_.reset();
    attachNextResponder(nullptr);
    if (const auto w = window(); w && w->firstResponder() && isDescendantOfOrSame(*w->firstResponder()))
        w->makeFirstResponder(nullptr);
    setWindowRecursively(nullptr);
    viewDidMoveToSuperview();
}

bool View::isDescendantOfOrSame(const Responder& responder) const {
    // Climbs from this view, so the answer is true when `responder` is this view or one of its
    // superviews, compared by address.
    for (const View* v = this; v; v = v->superview().get())
        if (v == &responder) return true;
    return false;
}

void View::replaceSubview(const std::shared_ptr<View>& old, const std::shared_ptr<View>& replacement) {
    const auto it = std::find(subviews_.begin(), subviews_.end(), old);
    // When `old` is not a subview, nothing is inserted either. A null replacement just removes
    // `old`.
    if (it == subviews_.end()) return;
    const auto index = static_cast<std::size_t>(it - subviews_.begin());
    old->removeFromSuperview();
    insertSubview(replacement, index);
}

void View::setSubviews(const std::vector<std::shared_ptr<View>>& views) {
    while (!subviews_.empty()) subviews_.back()->removeFromSuperview();
    for (const auto& v : views) addSubview(v);
}

bool View::isDescendantOf(const View& view) const { return isDescendantOfOrSame(view); }

std::shared_ptr<View> View::viewWithTag(int wanted) {
    // Depth first, the view itself before its subviews and those from back to front; the first
    // match wins when tags repeat.
    if (tag() == wanted) return sharedAs<View>();
    for (const auto& sub : subviews_)
        if (auto found = sub->viewWithTag(wanted)) return found;
    return nullptr;
}

std::shared_ptr<ScrollView> View::enclosingScrollView() const {
    for (auto v = superview(); v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v)) return scroll;
    return nullptr;
}

void View::setWindowRecursively(const std::shared_ptr<Window>& newWindow) {
    // The callbacks run only on a real change: in the first window() is still the old one, in the
    // second it is the new one. The walk goes on below even without a change.
    if (window_.lock() != newWindow) {
        viewWillMoveToWindow(newWindow);
        window_ = newWindow;
        viewDidMoveToWindow();
    }
    // Walks a copy, since a callback may add or remove subviews.
    for (const auto& sub : std::vector(subviews_)) sub->setWindowRecursively(newWindow);
}

void View::setHidden(bool hidden) {
    hidden_ = hidden;
    RenderInvalidation::markDirty(*this);
}

bool View::isHiddenOrHasHiddenAncestor() const {
    for (const View* v = this; v; v = v->superview().get())
        if (v->hidden_) return true;
    return false;
}

void View::setAlphaValue(double alpha) {
    alpha_ = alpha;
    RenderInvalidation::markDirty(*this);
}

void View::setWantsLayer(bool wants) {
    wantsLayer_ = wants;
    // Turning layers off keeps the layer, so turning them on again reuses it instead of making
    // another.
    if (wants && !layer_) setLayer(makeBackingLayer());
    RenderInvalidation::markDirty(*this);
}

void View::setLayer(std::shared_ptr<Layer> layer) {
    layer_ = std::move(layer);
    // A null layer leaves wantsLayer_ as it was.
    if (layer_) wantsLayer_ = true;
    syncLayerGeometry();
    RenderInvalidation::markDirty(*this);
}

void View::setAppearance(std::optional<Appearance> appearance) {
    appearance_ = std::move(appearance);
    if (const auto w = window()) w->effectiveAppearanceMayHaveChanged();
    RenderInvalidation::markDirty(*this);
}

Appearance View::effectiveAppearance() const {
    // The nearest view with an appearance of its own decides, then the window; a view in no window
    // takes the one current for drawing.
    for (const View* v = this; v; v = v->superview().get())
        if (v->appearance_) return *v->appearance_;
    if (const auto w = window()) return w->effectiveAppearance();
    return Appearance::currentDrawing();
}

void View::setNeedsDisplay(bool needs) {
    needsDisplay_ = needs;
    if (needs) RenderInvalidation::markDirty(*this);
}

void View::draw(const Rect&) {}

void View::displayInto(GraphicsContext& context) {
    GraphicsContext::Scope scope(&context);
    // Passes the whole bounds, not just a changed part.
    draw(bounds());
    needsDisplay_ = false;
}

void View::layout() {}

void View::setNeedsLayout(bool needs) {
    needsLayout_ = needs;
    // Withdrawing a request leaves the superviews marked, which costs no more than a walk that
    // finds nothing to do.
    if (const auto parent = superview(); needs && parent) parent->markLayoutBelow();
}

// A marked view's superviews are all marked: the walk up stops at the first one.
void View::markLayoutBelow() {
    for (View* v = this; v && !v->layoutBelow_; v = v->superview().get()) v->layoutBelow_ = true;
}

void View::layoutSubtreeIfNeeded() {
    if (!needsLayout_ && !layoutBelow_) return;
    if (needsLayout_) {
        // Cleared before layout(), so a request the view makes for itself in there survives for
        // the next pass.
        needsLayout_ = false;
        layout();
    }
    // Cleared after layout(), because the walk below serves the marks it made, and before that
    // walk, so that marks made during it stay for the next pass.
    layoutBelow_ = false;
    for (const auto& sub : std::vector(subviews_)) sub->layoutSubtreeIfNeeded();
}

void View::resizeSubviews(Size oldSize) {
    for (const auto& sub : std::vector(subviews_)) sub->resize(oldSize);
}

namespace {
// Shares a change of the superview's length among the flexible parts of one axis (of a superview
// that was `oldLength` long) in proportion to their lengths, as AppKit does: a view that fills its
// superview with a flexible margin of 0 takes the whole change into its length and stays in place.
// Parts of no length share it equally.
void spread(double delta, double oldLength, unsigned mask, unsigned minMargin, unsigned sizable, unsigned maxMargin,
            double& origin, double& length) {
    const bool flexible[] = {bool(mask & minMargin), bool(mask & sizable), bool(mask & maxMargin)};
    // An edge outside the superview counts as a part of length 0, so it takes no share while
    // another flexible part has length.
    const double parts[] = {std::max(0.0, origin), std::max(0.0, length), std::max(0.0, oldLength - origin - length)};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) total += parts[i], ++count;
    if (count == 0 || delta == 0) return;
    // Say x is 20, length 60 and the superview grows from 100 to 140, with length and far margin
    // flexible. The parts 60 and 20 share 40 as 30 and 10: the length becomes 90 and the margin
    // 30.
    const auto share = [&](int i) { return total > 0 ? delta * parts[i] / total : delta / count; };
    // The far margin has no variable to update: its share is what the other two leave over.
    if (flexible[0]) origin += share(0);
    if (flexible[1]) length = std::max(0.0, length + share(1));
}
}  // namespace

void View::resize(Size oldSuperviewSize) {
    const auto parent = superview();
    if (!parent || autoresizingMask == viewNotSizable) return;
    Rect f = frame_;
    // Relies on the superview's frame being the new one already, as setFrame ensures. The two axes
    // are worked out independently.
    spread(parent->frame().size.width - oldSuperviewSize.width, oldSuperviewSize.width, autoresizingMask, viewMinXMargin,
           viewWidthSizable, viewMaxXMargin, f.origin.x, f.size.width);
    spread(parent->frame().size.height - oldSuperviewSize.height, oldSuperviewSize.height, autoresizingMask,
           viewMinYMargin, viewHeightSizable, viewMaxYMargin, f.origin.y, f.size.height);
    setFrame(f);
}

Point View::toSuperview(Point p) const {
    const auto parent = superview();
    // Without a superview the surroundings count as not flipped, so the top of the tree converts
    // to y up.
    const bool parentFlipped = parent && parent->isFlipped();
    const double dx = p.x - boundsOrigin_.x;
    const double dy = p.y - boundsOrigin_.y;
    // When the flips differ, y is measured from the opposite edge: at frame y 10 and height 100, a
    // local 30 becomes 10 + 100 - 30 = 80.
    const double y = isFlipped() == parentFlipped ? frame_.origin.y + dy : frame_.origin.y + frame_.size.height - dy;
    return {frame_.origin.x + dx, y};
}

Point View::fromSuperview(Point q) const {
    const auto parent = superview();
    const bool parentFlipped = parent && parent->isFlipped();
    const double dx = q.x - frame_.origin.x;
    // The exact inverse of toSuperview: in the same example 80 comes back as 110 - 80 = 30.
    const double dy = isFlipped() == parentFlipped ? q.y - frame_.origin.y : frame_.origin.y + frame_.size.height - q.y;
    return {boundsOrigin_.x + dx, boundsOrigin_.y + dy};
}

Point View::convertPointTo(Point p, const View* view) const {
    // Goes all the way up to window coordinates, then down into `view`, so the two views need no
    // common superview below the top.
    for (const View* v = this; v; v = v->superview().get()) p = v->toSuperview(p);
    return view ? view->convertPointFrom(p, nullptr) : p;
}

Point View::convertPointFrom(Point p, const View* view) const {
    // The null argument makes the other method stop at window coordinates, so the two do not call
    // each other endlessly.
    if (view) p = view->convertPointTo(p, nullptr);
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview().get()) chain.push_back(v);
    // The chain was collected from this view upwards, but the point has to enter the outermost
    // view first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromSuperview(p);
    return p;
}

Rect View::convertRectTo(const Rect& r, const View* view) const {
    const Point a = convertPointTo({r.minX(), r.minY()}, view);
    const Point b = convertPointTo({r.maxX(), r.maxY()}, view);
    // A differing flip swaps top and bottom: in a flipped view 100 high at y 0, the edges 10 and
    // 30 become 90 and 70, which gives y 70 and height 20.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect View::convertRectFrom(const Rect& r, const View* view) const {
    const Point a = convertPointFrom({r.minX(), r.minY()}, view);
    const Point b = convertPointFrom({r.maxX(), r.maxY()}, view);
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::shared_ptr<View> View::hitTest(Point point) {
    // The frame and `point` are both in the superview's coordinates. A subview reaching outside
    // this frame gets no hit there, and a hidden view hides its whole subtree.
    if (hidden_ || !frame_.contains(point)) return nullptr;
    const Point local = fromSuperview(point);
    // Later subviews lie in front, so they are asked first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (auto hit = (*it)->hitTest(local)) return hit;
    return sharedAs<View>();
}

bool View::isMousePoint(Point point, const Rect& rect) const { return rect.contains(point); }

bool View::performKeyEquivalent(const Event& event) {
    if (hidden_) return false;
    // A handler may change the tree, hence the copy.
    for (const auto& sub : std::vector(subviews_))
        if (sub->performKeyEquivalent(event)) return true;
    return false;
}

bool View::validateProposedFirstResponder(const std::shared_ptr<Responder>&, const Event&) { return true; }

void View::addTrackingArea(const std::shared_ptr<TrackingArea>& area) {
    if (!area || std::find(trackingAreas_.begin(), trackingAreas_.end(), area) != trackingAreas_.end()) return;
    // Tag 0 means not yet numbered; an area that brings its own tag keeps it.
    if (area->tag == 0) area->tag = nextTrackingTag_++;
    trackingAreas_.push_back(area);
}

void View::removeTrackingArea(const std::shared_ptr<TrackingArea>& area) { std::erase(trackingAreas_, area); }

int View::addTrackingRect(const Rect& rect, const std::shared_ptr<Responder>& owner, bool inside) {
    const bool follows = rect == bounds();
    for (const auto& area : trackingAreas_) {
        // A following area matches when the request equals the present bounds, whatever rectangle
        // it began with: after the view grows from 100 to 150 wide, asking with the new bounds
        // returns the old tag. `inside` is not compared, and the found area keeps its state.
        if (area->owner() == owner && (area->followsBounds() ? follows : area->rect() == rect)) return area->tag;
    }
    unsigned options = mouseEnteredAndExited | activeAlways;
    if (inside) options |= assumeInside;
    if (follows) options |= inVisibleRect;
    auto area = std::make_shared<TrackingArea>(rect, options, owner);
    addTrackingArea(area);
    return area->tag;
}

void View::removeTrackingRect(int wanted) {
    std::erase_if(trackingAreas_, [&](const auto& area) { return area->tag == wanted; });
}

void View::updateTrackingAreas() {
    for (const auto& area : trackingAreas_)
        if (area->followsBounds()) area->setRect(bounds());
}

Rect View::visibleRect() const {
    Rect visible = bounds();
    for (auto v = superview(); v; v = v->superview()) {
        // Only clip views cut the rectangle; ordinary superviews do not.
        if (!std::dynamic_pointer_cast<ClipView>(v)) continue;
        // The clip view's bounds origin carries the scroll offset: scrolled to 40 with a height of
        // 100, it leaves 40 to 140 of a document of the same flip placed at 0.
        visible = visible.intersection(convertRectFrom(v->bounds(), v.get()));
    }
    return visible;
}

void View::registerForDraggedTypes(const std::vector<std::string>& types) {
    // Adds to the types registered earlier, keeping their order and skipping repeats.
    for (const auto& type : types)
        if (std::find(draggedTypes_.begin(), draggedTypes_.end(), type) == draggedTypes_.end()) draggedTypes_.push_back(type);
}

unsigned View::draggingUpdated(const DraggingInfo&) { return lastDragOperation_; }

}  // namespace platform
