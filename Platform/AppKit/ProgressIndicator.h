#pragma once
#include <memory>

#include "Platform/AppKit/View.h"

namespace platform {

class ProgressIndicator : public View {
public:
    enum class Style { bar, spinning };

    using View::View;
    static std::shared_ptr<ProgressIndicator> make(Rect frame = {}) { return std::make_shared<ProgressIndicator>(frame); }

    Style style = Style::bar;
    bool isIndeterminate = true;
    bool isDisplayedWhenStopped = true;
    double minValue = 0;
    double maxValue = 100;
    double doubleValue() const { return value_; }
    // Kept between the minimum and the maximum.
    void setDoubleValue(double value);
    void incrementBy(double delta) { setDoubleValue(value_ + delta); }
    // Share of the way from the minimum to the maximum, 0 to 1.
    double fraction() const;

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    void draw(const Rect& dirtyRect) override;

private:
    double value_ = 0;
    bool animating_ = false;
};

}  // namespace platform
