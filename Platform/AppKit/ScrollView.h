/*
 * Joins a clip view, which holds the document and the scroll position, with up to two scrollers
 * that mirror that position. The clip view spans the whole frame and the scrollers lie over its
 * edges, so showing or hiding them does not change the room for the document.
 */
#pragma once
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/Scroller.h"

namespace platform {

// A clip view over a document with overlay scrollers that follow the scroll position.
class ScrollView : public View {
public:
    // The clip view is not yet a subview after this; an object built without make() gets it with
    // the first call that tiles.
    explicit ScrollView(Rect frame = {});
    static std::shared_ptr<ScrollView> make(Rect frame = {});

    std::shared_ptr<ClipView> contentView() const { return clip_; }
    std::shared_ptr<View> documentView() const { return clip_->documentView(); }
    void setDocumentView(const std::shared_ptr<View>& view);
    Rect documentVisibleRect() const { return clip_->documentVisibleRect(); }
    // Equals the full frame size after tiling; scroller widths are not taken off.
    Size contentSize() const { return clip_->frame().size; }

    bool hasVerticalScroller() const { return hasVertical_; }
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const { return hasHorizontal_; }
    void setHasHorizontalScroller(bool has);
    std::shared_ptr<Scroller> verticalScroller() const { return vertical_; }
    void setVerticalScroller(std::shared_ptr<Scroller> scroller);
    std::shared_ptr<Scroller> horizontalScroller() const { return horizontal_; }
    void setHorizontalScroller(std::shared_ptr<Scroller> scroller);
    // Hides a wanted scroller while its knob proportion is 1, that is, while the document fits.
    bool autohidesScrollers = true;
    bool drawsBackground = true;
    Color backgroundColor = Color::textBackgroundColor();

    // Lays out the clip view (adding it on first use) and scrollers, and moves the knobs to the scroll position.
    void tile();
    // Updates just the scrollers, for when the position moved but the layout did not.
    void reflectScrolledClipView();
    void scrollToPoint(Point point);

    void setFrame(const Rect& frame) override;
    void scrollWheel(const Event& event) override;
    void draw(const Rect& dirtyRect) override;
    void didAddSubview(const std::shared_ptr<View>&) override {}

private:
    void placeScroller(const std::shared_ptr<Scroller>& scroller, bool vertical);

    std::shared_ptr<ClipView> clip_;
    std::shared_ptr<Scroller> vertical_;
    std::shared_ptr<Scroller> horizontal_;
    // Kept apart from the scroller pointer: a scroller passed to setVerticalScroller stays hidden
    // until this is true.
    bool hasVertical_ = false;
    bool hasHorizontal_ = false;
    bool built_ = false;
};

}  // namespace platform
