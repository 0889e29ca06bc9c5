#pragma once
#include "Platform/AppKit/Scroller.h"
#include "Platform/AppKit/SplitView.h"

namespace sweepora {

// A scroller that draws its knob only: no slot, no arrows.
class VerticalScroller : public platform::Scroller {
public:
    using Scroller::Scroller;
    void draw(const platform::Rect&) override { drawKnob(); }
};

// A split view without a visible divider.
class SplitView : public platform::SplitView {
public:
    using platform::SplitView::SplitView;
    double dividerThickness() const override { return 0; }
};

// A split view whose divider is `showThickness` thick, read each time it is asked.
class MainViewSplitView : public platform::SplitView {
public:
    using platform::SplitView::SplitView;
    double showThickness = 0;
    double dividerThickness() const override { return showThickness; }
};

class JSplitView : public platform::SplitView {
public:
    using platform::SplitView::SplitView;
};

}  // namespace sweepora
