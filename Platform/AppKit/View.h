#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Responder.h"
#include "Platform/AppKit/TrackingArea.h"

namespace platform {

class Window;
class ScrollView;
class ViewSlide;

// Raw values of AppKit's autoresizing mask.
enum AutoresizingMask : unsigned {
    viewNotSizable = 0,
    viewMinXMargin = 1,
    viewWidthSizable = 2,
    viewMaxXMargin = 4,
    viewMinYMargin = 8,
    viewHeightSizable = 16,
    viewMaxYMargin = 32,
};

// A rectangle of a window: frame in its superview's coordinates, bounds in its own, origin bottom
// left with y up unless isFlipped(). Holds its subviews; its superview and window weakly.
class View : public Responder {
public:
    explicit View(Rect frame = {});
    static std::shared_ptr<View> make(Rect frame = {}) { return std::make_shared<View>(frame); }

    // ----- Geometry -----
    Rect frame() const { return frame_; }
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin) { setFrame({origin, frame_.size}); }
    void setFrameSize(Size size) { setFrame({frame_.origin, size}); }
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    void setBoundsOrigin(Point origin);
    virtual bool isFlipped() const { return false; }
    unsigned autoresizingMask = viewNotSizable;
    bool autoresizesSubviews = true;

    // ----- Tree -----
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    void addSubview(const std::shared_ptr<View>& view);
    enum class Ordering { below, above };
    // Relative to `other`, or at the back (below) or front (above) when it is null or not a subview.
    void addSubview(const std::shared_ptr<View>& view, Ordering ordering, const std::shared_ptr<View>& other);
    void removeFromSuperview();
    void replaceSubview(const std::shared_ptr<View>& old, const std::shared_ptr<View>& replacement);
    void setSubviews(const std::vector<std::shared_ptr<View>>& views);
    bool isDescendantOf(const View& view) const;
    bool isDescendantOfOrSame(const Responder& responder) const;
    std::shared_ptr<View> viewWithTag(int tag);
    std::shared_ptr<ScrollView> enclosingScrollView() const;

    virtual void viewWillMoveToWindow(const std::shared_ptr<Window>&) {}
    virtual void viewDidMoveToWindow() {}
    virtual void viewDidMoveToSuperview() {}
    virtual void didAddSubview(const std::shared_ptr<View>&) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>&) {}
    // A subview's frame changed (clip views follow their document's size).
    virtual void subviewFrameDidChange(View&) {}

    // ----- Look -----
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isHiddenOrHasHiddenAncestor() const;
    double alphaValue() const { return alpha_; }
    void setAlphaValue(double alpha);
    bool wantsLayer() const { return wantsLayer_; }
    // Turning it on gives the view a backing layer (makeBackingLayer) when it has none.
    void setWantsLayer(bool wants);
    std::shared_ptr<Layer> layer() const { return layer_; }
    // Replaces the backing layer; the layer takes the view's bounds and flip.
    void setLayer(std::shared_ptr<Layer> layer);
    virtual std::shared_ptr<Layer> makeBackingLayer() { return Layer::make(); }
    std::optional<Appearance> appearance() const { return appearance_; }
    void setAppearance(std::optional<Appearance> appearance);
    Appearance effectiveAppearance() const;
    std::string identifier;
    std::string toolTip;
    virtual int tag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }

    // ----- Drawing -----
    bool needsDisplay() const { return needsDisplay_; }
    void setNeedsDisplay(bool needs = true);
    // Draws the view's own content into GraphicsContext::current(), in its own coordinates.
    virtual void draw(const Rect& dirtyRect);
    // Draws the view's content (not its subviews) into `context` now; clears needsDisplay.
    void displayInto(class GraphicsContext& context);

    // ----- Layout -----
    bool needsLayout() const { return needsLayout_; }
    void setNeedsLayout(bool needs = true);
    virtual void layout();
    void layoutSubtreeIfNeeded();
    virtual void resizeSubviews(Size oldSize);
    virtual void resize(Size oldSuperviewSize);

    // ----- Coordinates (a null view means the window's coordinates) -----
    Point convertPointFrom(Point point, const View* view) const;
    Point convertPointTo(Point point, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    // This view's coordinates into its superview's, and back.
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;

    // ----- Events -----
    // The deepest visible view under `point`, given in the superview's coordinates.
    virtual std::shared_ptr<View> hitTest(Point point);
    bool isMousePoint(Point point, const Rect& rect) const;
    virtual bool acceptsFirstMouse(const Event&) const { return false; }
    // The window offers key equivalents to every view; true when one was handled.
    virtual bool performKeyEquivalent(const Event& event);
    // An outline or table answers whether a control inside its rows may take the click.
    virtual bool validateProposedFirstResponder(const std::shared_ptr<Responder>& responder, const Event& event);

    // ----- Tracking -----
    // Adds the area once: adding an area that is already there changes nothing.
    void addTrackingArea(const std::shared_ptr<TrackingArea>& area);
    void removeTrackingArea(const std::shared_ptr<TrackingArea>& area);
    const std::vector<std::shared_ptr<TrackingArea>>& trackingAreas() const { return trackingAreas_; }
    // AppKit's tracking rectangle. A rectangle equal to the bounds follows the bounds from then on,
    // and one owner gets one such area per view however often it asks: the same tag comes back.
    int addTrackingRect(const Rect& rect, const std::shared_ptr<Responder>& owner, bool assumeInside);
    void removeTrackingRect(int tag);
    virtual void updateTrackingAreas();
    // The enclosing clip view scrolled: views that make their content lazily (tables) add rows.
    virtual void visibleRectDidChange() {}
    // The part of the bounds that the enclosing clip views leave visible.
    Rect visibleRect() const;

    // ----- Dragging destination -----
    void registerForDraggedTypes(const std::vector<std::string>& types);
    void unregisterDraggedTypes() { draggedTypes_.clear(); }
    const std::vector<std::string>& registeredDraggedTypes() const { return draggedTypes_; }
    virtual unsigned draggingEntered(const DraggingInfo&) { return dragOperationNone; }
    virtual unsigned draggingUpdated(const DraggingInfo&);
    virtual void draggingExited(const DraggingInfo*) {}
    virtual bool prepareForDragOperation(const DraggingInfo&) { return true; }
    virtual bool performDragOperation(const DraggingInfo&) { return false; }
    virtual void concludeDragOperation(const DraggingInfo*) {}

    // A view controller's view passes events to its controller before its superview.
    void setViewController(const std::shared_ptr<Responder>& controller) { viewController_ = controller; }
    std::shared_ptr<Responder> viewController() const { return viewController_.lock(); }
    // Chains the view (through its controller, when it has one) to `next`.
    void attachNextResponder(const std::shared_ptr<Responder>& next);

    // For Window: moves the subtree into `window`.
    void setWindowRecursively(const std::shared_ptr<Window>& window);
    // For ViewSlide: the slide of subviews this view shows (it keeps the outgoing view meanwhile).
    const std::shared_ptr<ViewSlide>& slide() const { return slide_; }
    void setSlide(std::shared_ptr<ViewSlide> slide) { slide_ = std::move(slide); }
    // For Window: what draggingEntered answered, which draggingUpdated answers by default.
    void noteDragOperation(unsigned operation) { lastDragOperation_ = operation; }

private:
    void syncLayerGeometry();
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void markLayoutBelow();

    Rect frame_;
    // While the view has no length on an axis: the size its subviews were last laid out for.
    std::optional<Size> collapsedFrom_;
    Point boundsOrigin_;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<Window> window_;
    std::weak_ptr<Responder> viewController_;
    bool hidden_ = false;
    double alpha_ = 1;
    bool wantsLayer_ = false;
    std::shared_ptr<Layer> layer_;
    std::optional<Appearance> appearance_;
    int tag_ = -1;
    bool needsDisplay_ = true;
    bool needsLayout_ = false;
    bool layoutBelow_ = false;  // a view below needs layout: the layout walk passes over the rest
    std::vector<std::shared_ptr<TrackingArea>> trackingAreas_;
    int nextTrackingTag_ = 1;
    std::vector<std::string> draggedTypes_;
    unsigned lastDragOperation_ = dragOperationNone;
    std::shared_ptr<ViewSlide> slide_;
};

}  // namespace platform
