#pragma once
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// A decorative wing beside a scan ring: a tapered quarter-ring band filled with a horizontal
// two-colour gradient, at a fixed place in the view's own (unflipped) coordinates; resizing the
// view neither moves nor scales it. A new colour shows at the next redraw.
class ScanWingView : public platform::View {
public:
    using View::View;

    platform::Color gradientColor = platform::Color::rgba(171 / 255.0, 225 / 255.0, 243 / 255.0, 0.6);
    platform::Color gradientColor2 = platform::Color::rgba(240 / 255.0, 243 / 255.0, 247 / 255.0, 0.6);

    void draw(const platform::Rect& dirtyRect) override;

    // The band's outline, and the line the gradient runs along (beyond its ends the end colours go on).
    virtual platform::BezierPath outline() const = 0;
    virtual platform::Point gradientStart() const = 0;
    virtual platform::Point gradientEnd() const = 0;
};

// The left wing: from the lower right corner (137, 0) up round to the upper left, where it ends
// rounded and 7 points wide.
class LeftScanView : public ScanWingView {
public:
    using ScanWingView::ScanWingView;
    platform::BezierPath outline() const override;
    platform::Point gradientStart() const override { return {0, 68.54}; }
    platform::Point gradientEnd() const override { return {137, 68.54}; }
};

// The right wing: the left one turned by a half turn about (68.5, 137), so it lies above it, its
// rounded end at the lower right.
class RightScanView : public ScanWingView {
public:
    using ScanWingView::ScanWingView;
    platform::BezierPath outline() const override;
    platform::Point gradientStart() const override { return {137, 205.46}; }
    platform::Point gradientEnd() const override { return {0, 205.46}; }
};

}  // namespace sweepora
