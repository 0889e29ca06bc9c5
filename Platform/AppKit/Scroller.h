#pragma once
#include "Platform/AppKit/View.h"

namespace platform {

// A scroll bar: a knob in a slot. `doubleValue` is the position (0 top or left, 1 bottom or right)
// and `knobProportion` the visible share of the document.
class Scroller : public View {
public:
    using View::View;
    static std::shared_ptr<Scroller> make(Rect frame = {}) { return std::make_shared<Scroller>(frame); }

    double doubleValue = 0;
    double knobProportion = 1;
    bool isVertical() const { return frame().size.height >= frame().size.width; }

    enum class Part { knob, knobSlot };
    Rect rectForPart(Part part) const;

    void draw(const Rect& dirtyRect) override;
    virtual void drawKnob();
    virtual void drawKnobSlot(const Rect& slotRect);

    static constexpr double width = 15;
};

}  // namespace platform
