#pragma once
#include "Platform/AppKit/View.h"

namespace platform {

// The visible part of a scroll view's document: its bounds origin is the scroll position.
class ClipView : public View {
public:
    using View::View;
    static std::shared_ptr<ClipView> make(Rect frame = {}) { return std::make_shared<ClipView>(frame); }

    bool isFlipped() const override;
    std::shared_ptr<View> documentView() const { return subviews().empty() ? nullptr : subviews().front(); }
    void setDocumentView(const std::shared_ptr<View>& view);
    Rect documentRect() const;
    Rect documentVisibleRect() const { return bounds(); }
    // Moves the visible rectangle's origin to `point`, kept inside the document.
    void scrollToPoint(Point point);
    Point constrainScrollPoint(Point point) const;
    // Scrolls so that `rect` (document coordinates) is visible; true when it moved.
    bool scrollRectToVisible(const Rect& rect);
    void subviewFrameDidChange(View& view) override;
    // A document that fits itself to its clip view (a table's width) lays itself out again.
    void resizeSubviews(Size oldSize) override;
};

}  // namespace platform
