#pragma once
#include <memory>

#include "Platform/AppKit/Control.h"

namespace platform {

// A knob on a track; pressing or dragging moves it to the pointer and, when continuous while
// dragging, sends the action each move.
class Slider : public Control {
public:
    using Control::Control;
    static std::shared_ptr<Slider> make(Rect frame = {}) { return std::make_shared<Slider>(frame); }

    double minValue = 0;
    double maxValue = 1;
    double value() const { return value_; }
    // Kept between the minimum and the maximum.
    void setValue(double value);
    bool isVertical() const { return frame().size.height > frame().size.width; }
    std::string stringValue() const override;
    void setStringValue(std::string value) override;

    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void performClick() override {}
    void draw(const Rect& dirtyRect) override;

    Rect knobRect() const;
    static constexpr double knobSize = 16;

private:
    void moveTo(const Event& event);
    double value_ = 0;
};

}  // namespace platform
